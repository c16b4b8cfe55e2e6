/*
 * Keeps the INI file as an ordered list of lines. Each line holds its original text and, for
 * sections and values, a parsed name and decoded value. Load reads the file under the size limits
 * and ParseLine classifies each line. Lookups scan the whole list while tracking the current
 * section. Writes change or insert lines, regenerating text only for changed values, and Save
 * joins all texts for ReplaceFileAtomically. A load problem or a rejected name is kept and fails
 * every later Save.
 */
#include "platform/posix/ini_settings_store.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/ini_value_text.h"
#include "platform/posix/atomic_file.h"

namespace qz {
namespace {

constexpr std::string_view kVendorFolder = "Zorvex";
constexpr std::string_view kExtension = ".ini";

std::string HomeFolder() {
  // HOME wins when set and non-empty; next comes the password entry for the real user id, and last
  // the current folder.
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0')
    return home;
  struct passwd entry {};
  struct passwd* found = nullptr;
  char buffer[4096];
  if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr) {
    return found->pw_dir;
  }
  return ".";
}

std::string WithoutTrailingSlashes(std::string folder) {
  // A lone "/" is kept so the root folder does not become empty; "/home/a//" becomes "/home/a".
  while (folder.size() > 1 && folder.back() == '/')
    folder.pop_back();
  return folder;
}

}  // namespace

IniSettingsStore::IniSettingsStore(std::string path) : m_path(std::move(path)) {
  Load();
}

std::string IniSettingsStore::DefaultPath(std::string_view app_name) {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  // Example: XDG_CONFIG_HOME=/cfg/ and app "quiz" give "/cfg/Zorvex/quiz.ini"; a relative value
  // falls back to HOME.
  std::string base = xdg != nullptr && xdg[0] == '/'
                         ? WithoutTrailingSlashes(xdg)
                         : WithoutTrailingSlashes(HomeFolder()) + "/.config";
  base += '/';
  base += kVendorFolder;
  base += '/';
  base += app_name;
  base += kExtension;
  return base;
}

void IniSettingsStore::Load() {
  // Non-blocking, so that a fifo in place of the file cannot hang the game.
  const int fd = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    // A missing file is no problem: the store starts empty and Save may create the file.
    if (errno != ENOENT)
      m_loadProblem = "cannot read " + m_path + ": " + std::strerror(errno);
    return;
  }
  struct stat st {};
  std::string content;
  // fstat on the open descriptor checks the very object that will be read, not the path a second
  // time.
  if (::fstat(fd, &st) != 0) {
    m_loadProblem = "cannot read " + m_path + ": " + std::strerror(errno);
  } else if (!S_ISREG(st.st_mode)) {
    m_loadProblem = "cannot read " + m_path + ": " +
                    (S_ISDIR(st.st_mode) ? "it is a folder" : "it is not a regular file");
  }
  // Reads in pieces up to the limit, whatever size the file claims or grows to.
  bool cut = false;
  char piece[64 * 1024];
  while (m_loadProblem.empty()) {
    // Asking for one byte more than the room left reveals overflow: with 10 bytes of room, a read
    // returning 11 means the file passes the limit.
    const std::size_t room = kMaxFileBytes - content.size();
    const ssize_t n = ::read(fd, piece, std::min(sizeof piece, room + 1));
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      m_loadProblem = "cannot read " + m_path + ": " + std::strerror(errno);
    if (n <= 0)
      break;
    const auto got = static_cast<std::size_t>(n);
    content.append(piece, std::min(got, room));
    if (got > room) {
      cut = true;
      // The line the limit falls in is incomplete: it is not read.
      const std::size_t last_end = content.rfind('\n');
      // When the kept text has no newline at all, nothing is kept.
      content.resize(last_end == std::string::npos ? 0 : last_end + 1);
      break;
    }
  }
  ::close(fd);
  if (!m_loadProblem.empty())
    return;

  std::string_view rest = content;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    // The last line may lack a '\n'; then the whole remainder is taken.
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    if (!line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    // A skipped line is not in m_lines and would vanish on a save, so it sets cut, which makes
    // Save refuse.
    if (line.size() > kMaxLineBytes) {
      cut = true;
      continue;
    }
    if (m_lines.size() == kMaxLines) {
      cut = true;
      break;
    }
    ParseLine(line);
  }
  if (cut) {
    m_loadProblem = m_path + " is too large to keep whole (over 4 MB, 65536 lines or a 64 KB line)";
  }
}

// Every line is stored, understood or not, so that Save can write it back; only its kind, name and
// value depend on the parse.
void IniSettingsStore::ParseLine(std::string_view text) {
  Line line;
  line.m_text = std::string(text);
  const std::string_view body = TrimBlanks(text);
  if (body.empty() || body.front() == ';' || body.front() == '#') {
    // A blank line or a comment.
  } else if (body.front() == '[') {
    // A '[' without ']' stays verbatim. Text after ']' is ignored, so "[ Audio ] x" names section
    // "Audio".
    const std::size_t close = body.find(']');
    if (close != std::string_view::npos) {
      line.m_kind = Line::Kind::kSection;
      line.m_name = std::string(TrimBlanks(body.substr(1, close - 1)));
    }
  } else if (const std::size_t equals = body.find('='); equals != std::string_view::npos) {
    // The first '=' splits name from value, so "a=b=c" has name "a" and value text "b=c". An empty
    // name leaves the line verbatim.
    const std::string_view name = TrimBlanks(body.substr(0, equals));
    if (!name.empty()) {
      line.m_kind = Line::Kind::kValue;
      line.m_name = std::string(name);
      line.m_value = DecodeIniValue(body.substr(equals + 1));
    }
  }
  m_lines.push_back(std::move(line));
}

// The scan runs to the end rather than stopping at a match, so the last duplicate wins. Values
// before any header are never found, since inside starts false.
std::optional<std::size_t> IniSettingsStore::Find(std::string_view section,
                                                  std::string_view name) const {
  std::optional<std::size_t> found;
  bool inside = false;
  for (std::size_t i = 0; i < m_lines.size(); ++i) {
    const Line& line = m_lines[i];
    if (line.m_kind == Line::Kind::kSection) {
      inside = SameNameIgnoringCase(line.m_name, section);
    } else if (inside && line.m_kind == Line::Kind::kValue &&
               SameNameIgnoringCase(line.m_name, name)) {
      found = i;
    }
  }
  return found;
}

// Within the last header of the section, the point lands just past its last value, or just past
// the header when it has no values. Example: [A], x=1, ;c gives 2, above the comment.
std::optional<std::size_t> IniSettingsStore::InsertionPoint(std::string_view section) const {
  std::optional<std::size_t> point;
  bool inside = false;
  for (std::size_t i = 0; i < m_lines.size(); ++i) {
    const Line& line = m_lines[i];
    if (line.m_kind == Line::Kind::kSection) {
      inside = SameNameIgnoringCase(line.m_name, section);
      if (inside)
        point = i + 1;
    } else if (inside && line.m_kind == Line::Kind::kValue) {
      point = i + 1;
    }
  }
  return point;
}

std::string IniSettingsStore::GetString(std::string_view section, std::string_view name,
                                        std::string_view fallback) {
  const std::optional<std::size_t> at = Find(section, name);
  return at ? m_lines[*at].m_value : std::string(fallback);
}

int IniSettingsStore::GetInt(std::string_view section, std::string_view name, int fallback) {
  const std::optional<std::size_t> at = Find(section, name);
  if (!at)
    return fallback;
  // A stored value that is not a valid number also gives the fallback.
  return ParseInt32(m_lines[*at].m_value).value_or(fallback);
}

void IniSettingsStore::WriteString(std::string_view section, std::string_view name,
                                   std::string_view value) {
  // The rejected name is only remembered; the lines stay as they were, and the error fails every
  // later Save.
  if (!IsStorableName(section, true) || !IsStorableName(name, false)) {
    m_writeError = "cannot store the value \"" + std::string(name) + "\" of section \"" +
                   std::string(section) + "\": the name does not fit the format";
    return;
  }
  if (const std::optional<std::size_t> at = Find(section, name)) {
    Line& line = m_lines[*at];
    // An unchanged value keeps its line as it was spelled.
    if (line.m_value == value)
      return;
    line.m_value = std::string(value);
    // The line is rebuilt from the stored name, so blanks or quoting that the old line had are
    // dropped.
    line.m_text = line.m_name + "=" + EncodeIniValue(value);
    return;
  }
  Line line;
  line.m_kind = Line::Kind::kValue;
  line.m_name = std::string(name);
  line.m_value = std::string(value);
  line.m_text = line.m_name + "=" + EncodeIniValue(value);
  if (const std::optional<std::size_t> at = InsertionPoint(section)) {
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(*at), std::move(line));
    return;
  }
  // For an unknown section, a header and the value are appended at the end.
  Line header;
  header.m_kind = Line::Kind::kSection;
  header.m_name = std::string(section);
  header.m_text = "[" + header.m_name + "]";
  m_lines.push_back(std::move(header));
  m_lines.push_back(std::move(line));
}

void IniSettingsStore::WriteInt(std::string_view section, std::string_view name, int value) {
  WriteString(section, name, std::to_string(value));
}

bool IniSettingsStore::Save(std::string* error) {
  // Checks run from load problem to write error to the limits, and the first one found is
  // reported; nothing is written on any failure.
  if (!m_loadProblem.empty()) {
    if (error != nullptr)
      *error = m_loadProblem;
    return false;
  }
  if (!m_writeError.empty()) {
    if (error != nullptr)
      *error = m_writeError;
    return false;
  }
  // Writes can push the line count or a line past the limits that reading enforces; refusing here
  // keeps the saved file readable whole.
  if (m_lines.size() > kMaxLines) {
    if (error != nullptr)
      *error = "the settings have too many lines to store in " + m_path;
    return false;
  }
  std::string content;
  for (const Line& line : m_lines) {
    if (line.m_text.size() > kMaxLineBytes) {
      if (error != nullptr) {
        *error = "the value \"" + line.m_name + "\" is too long to store in " + m_path;
      }
      return false;
    }
    content += line.m_text;
    // Reading takes one '\r' before the '\n' for part of the line end: a line whose own text
    // ends in one gets a "\r\n" end, so the next read keeps it.
    content += !line.m_text.empty() && line.m_text.back() == '\r' ? "\r\n" : "\n";
  }
  if (content.size() > kMaxFileBytes) {
    if (error != nullptr)
      *error = "the settings are too large to store in " + m_path;
    return false;
  }
  return ReplaceFileAtomically(m_path, content, error);
}

}  // namespace qz
