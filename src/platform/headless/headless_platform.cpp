/*
 * A platform for tests with no screen, sound device or real time. Its clock, event queue, timers,
 * sounds, message box and windows all run on a virtual millisecond count m_nowMs, which moves only
 * when the game waits, sleeps or plays a blocking sound. Tests queue input with PressKey,
 * TypeText, Click and Close, or Schedule events for a later virtual time. AdvanceTo moves time
 * forward, stopping at each due timer or scheduled event to queue it. Sounds are logged with their
 * outcome, and their length comes from the asset's wave header. A wait that could never end, or
 * time past m_timeLimitMs, throws HeadlessError instead of hanging.
 */
#include "platform/headless/headless_platform.h"

#include <string>

#include "platform/wave_info.h"

namespace qz {

HeadlessPlatform::HeadlessPlatform(AssetStore* assets, int scale)
    : m_assets(assets), m_scale(scale < 1 ? 1 : scale) {}

std::uint32_t HeadlessPlatform::TickMs() {
  // Wraps like a 32-bit tick count once the origin plus virtual time passes its range.
  return m_tickOrigin + static_cast<std::uint32_t>(m_nowMs);
}

std::int64_t HeadlessPlatform::Now() {
  // The calendar shift moves what Now reports without moving SteadySeconds or any timer.
  return SteadySeconds() + m_calendarShift;
}

std::int64_t HeadlessPlatform::SteadySeconds() {
  // Whole virtual seconds since the start epoch, rounded down: 1999 ms counts as 1 s.
  return m_startEpoch + static_cast<std::int64_t>(m_nowMs / 1000);
}

void HeadlessPlatform::Sleep(std::uint32_t ms) {
  AdvanceTo(m_nowMs + ms);
}

// Each round checks the queue, then runs the idle hook (never re-entered), then moves time to the
// next due point or the deadline. For example, at 100 ms with timeout 50 and a timer due at 120,
// time moves to 120 and the tick is returned.
bool HeadlessPlatform::Wait(Event& out, std::uint32_t timeout_ms) {
  const bool forever = timeout_ms == kWaitForever;
  const std::uint64_t deadline = m_nowMs + (forever ? 0 : timeout_ms);
  for (;;) {
    if (Poll(out))
      return true;
    if (m_idleHook && !m_inHook) {
      m_inHook = true;
      try {
        m_idleHook();
      } catch (...) {
        // The guard is cleared even when the hook throws, so later waits can run it again.
        m_inHook = false;
        throw;
      }
      m_inHook = false;
      // Events the hook posted are taken before any time passes.
      if (!m_queue.empty())
        continue;
    }
    const std::optional<std::uint64_t> next = NextDue();
    // When nothing is due by the deadline, time ends exactly at the deadline and the wait fails.
    if (!forever && (!next || *next > deadline)) {
      AdvanceTo(deadline);
      return false;
    }
    // Only a wait with no timeout can get here with nothing due.
    if (!next) {
      throw HeadlessError(
          "the game waits for input with no timeout, no timer and nothing scheduled; the "
          "test gives it no way on (at virtual ms " +
          std::to_string(m_nowMs) + ")");
    }
    AdvanceTo(*next);
  }
}

bool HeadlessPlatform::Poll(Event& out) {
  if (m_queue.empty())
    return false;
  out = std::move(m_queue.front());
  m_queue.pop_front();
  return true;
}

void HeadlessPlatform::Post(const Event& e) {
  m_queue.push_back(e);
}

void HeadlessPlatform::SetTimer(int id, std::uint32_t period_ms) {
  // A zero period counts as 1 ms, and the first tick is one period from now. Setting an existing
  // id restarts that timer.
  const std::uint32_t period = period_ms == 0 ? 1 : period_ms;
  m_timers[id] = Timer{period, m_nowMs + period};
}

void HeadlessPlatform::KillTimer(int id) {
  m_timers.erase(id);
  // A killed window timer leaves no tick behind in the queue.
  std::erase_if(m_queue,
                [id](const Event& e) { return e.type == EventType::kTimer && e.id == id; });
}

void HeadlessPlatform::AdvanceTo(std::uint64_t target) {
  // The limit is checked against the target before any event is delivered.
  if (target > m_timeLimitMs) {
    throw HeadlessError("virtual time would pass its limit of " + std::to_string(m_timeLimitMs) +
                        " ms (asked for " + std::to_string(target) + " ms)");
  }
  for (;;) {
    const std::optional<std::uint64_t> next = NextDue();
    if (!next || *next > target)
      break;
    // An overdue point does not move time back. Its events are delivered at the current time.
    if (*next > m_nowMs)
      m_nowMs = *next;
    DeliverDue();
  }
  // Time ends at the target even when nothing was due there.
  if (target > m_nowMs)
    m_nowMs = target;
}

std::optional<std::uint64_t> HeadlessPlatform::NextDue() const {
  std::optional<std::uint64_t> next;
  // m_scheduled is kept ordered by time, so its first entry is the earliest.
  if (!m_scheduled.empty())
    next = m_scheduled.begin()->first;
  for (const auto& [id, timer] : m_timers) {
    if (!next || timer.next_due < *next)
      next = timer.next_due;
  }
  return next;
}

void HeadlessPlatform::DeliverDue() {
  // Events due by now are moved to the queue in time order.
  while (!m_scheduled.empty() && m_scheduled.begin()->first <= m_nowMs) {
    m_queue.push_back(std::move(m_scheduled.begin()->second));
    m_scheduled.erase(m_scheduled.begin());
  }
  for (auto& [id, timer] : m_timers) {
    if (timer.next_due > m_nowMs)
      continue;
    // A timer has at most one tick waiting in the queue, so a game that falls behind never finds a
    // backlog of ticks.
    if (!TickQueued(id)) {
      Event tick;
      tick.type = EventType::kTimer;
      tick.id = id;
      m_queue.push_back(tick);
    }
    // Missed periods are skipped. For example, period 30, due 30 and now 100 make the next due
    // 120.
    while (timer.next_due <= m_nowMs)
      timer.next_due += timer.period_ms;
  }
}

bool HeadlessPlatform::TickQueued(int id) const {
  for (const Event& e : m_queue) {
    if (e.type == EventType::kTimer && e.id == id)
      return true;
  }
  return false;
}

void HeadlessPlatform::Play(int id, std::uint32_t flags) {
  // A finished sound is cleared first, so a sound that has ended is neither marked stopped nor
  // blocks kSoundNoStop.
  FinishSoundIfOver();
  SoundRecord record{id, flags, m_nowMs, 0, SoundOutcome::kPlayed};
  const std::optional<std::uint32_t> length = SoundLength(id);
  // A sound with no readable wave is logged as missing and leaves the playing sound alone.
  if (!length) {
    record.outcome = SoundOutcome::kMissing;
    m_sounds.push_back(record);
    return;
  }
  // kSoundNoStop gives way to a sound already playing, and the new one is logged as skipped.
  if ((flags & kSoundNoStop) != 0 && m_playing) {
    record.outcome = SoundOutcome::kSkipped;
    m_sounds.push_back(record);
    return;
  }
  if (m_playing)
    m_sounds[*m_playing].outcome = SoundOutcome::kStopped;
  record.length_ms = *length;
  m_sounds.push_back(record);
  m_playing = m_sounds.size() - 1;
  m_playingEndMs = m_nowMs + *length;
  const bool async = (flags & kSoundAsync) != 0;
  // Only an async sound can loop, and a looping sound never ends by time in FinishSoundIfOver.
  m_playingLoops = async && (flags & kSoundLoop) != 0;
  // A blocking sound moves virtual time across its length, delivering any events due meanwhile,
  // and is over when Play returns.
  if (!async) {
    AdvanceTo(m_playingEndMs);
    m_playing.reset();
  }
}

void HeadlessPlatform::Stop() {
  FinishSoundIfOver();
  if (m_playing)
    m_sounds[*m_playing].outcome = SoundOutcome::kStopped;
  m_playing.reset();
}

bool HeadlessPlatform::IsPlaying() {
  FinishSoundIfOver();
  return m_playing.has_value();
}

void HeadlessPlatform::FinishSoundIfOver() {
  if (m_playing && !m_playingLoops && m_nowMs >= m_playingEndMs)
    m_playing.reset();
}

std::optional<std::uint32_t> HeadlessPlatform::SoundLength(int id) {
  auto known = m_soundLengths.find(id);
  if (known != m_soundLengths.end())
    return known->second;
  // Looks for "<id>.wav" in the assets. Only lengths that were read are cached, so a missing or
  // unreadable file is looked up again next time.
  const std::string file_name = std::to_string(id) + ".wav";
  if (m_assets == nullptr || !m_assets->Exists(file_name))
    return std::nullopt;
  std::optional<WaveInfo> info = WaveInfo::Parse(m_assets->GetBytes(file_name), nullptr);
  if (!info)
    return std::nullopt;
  m_soundLengths[id] = info->DurationMs();
  return info->DurationMs();
}

void HeadlessPlatform::Show(const std::string& caption, const std::string& text, MessageIcon icon) {
  m_messages.push_back({caption, text, icon});
}

std::unique_ptr<NativeWindow> HeadlessPlatform::OpenWindow(const std::string& title, int width,
                                                           int height, const Bitmap* /*icon*/,
                                                           NativeWindow* owner) {
  // Ids come from a counter. The callback given to the window removes its entry from m_windows,
  // and FindWindow then returns null for that id.
  const std::uint32_t id = m_nextWindowId++;
  auto window = std::make_unique<HeadlessWindow>(
      id, title, width, height, m_scale, owner != nullptr ? owner->Id() : 0,
      [this](std::uint32_t gone) { m_windows.erase(gone); });
  m_windows[id] = window.get();
  return window;
}

HeadlessWindow* HeadlessPlatform::FindWindow(std::uint32_t id) const {
  auto found = m_windows.find(id);
  return found == m_windows.end() ? nullptr : found->second;
}

void HeadlessPlatform::PressKey(Key key, bool shift, bool ctrl, std::uint32_t window) {
  Event e;
  e.type = EventType::kKeyDown;
  e.window = window;
  e.key = key;
  e.shift = shift;
  e.ctrl = ctrl;
  Post(e);
  // The same event is posted again as a key-up, so each press gives down then up.
  e.type = EventType::kKeyUp;
  Post(e);
}

void HeadlessPlatform::TypeText(std::string_view utf8, std::uint32_t window) {
  // One event per character, as a keyboard delivers them.
  size_t at = 0;
  while (at < utf8.size()) {
    size_t end = at + 1;
    // Continuation bytes (10xxxxxx) stay with their lead byte, so a two-byte character such as "é"
    // is one event.
    while (end < utf8.size() && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80)
      ++end;
    Event e;
    e.type = EventType::kText;
    e.window = window;
    e.text = std::string(utf8.substr(at, end - at));
    Post(e);
    at = end;
  }
}

void HeadlessPlatform::Click(std::uint32_t window, int x, int y, MouseButton button) {
  Event e;
  e.type = EventType::kMouseDown;
  e.window = window;
  e.x = x;
  e.y = y;
  e.button = button;
  Post(e);
  e.type = EventType::kMouseUp;
  Post(e);
}

void HeadlessPlatform::Close(std::uint32_t window) {
  Event e;
  e.type = EventType::kClose;
  e.window = window;
  Post(e);
}

void HeadlessPlatform::Schedule(std::uint64_t at_ms, const Event& e) {
  // A time that is now or past is posted at once, behind what is already queued.
  if (at_ms <= m_nowMs) {
    Post(e);
    return;
  }
  m_scheduled.emplace(at_ms, e);
}

}  // namespace qz
