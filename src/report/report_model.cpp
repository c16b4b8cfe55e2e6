/*
 * Sums the sessions read from the logs into one report per cadet. AddSession files a session's
 * first part, skipping a cadet and start time seen before. It remembers where that part went so
 * AddSessionPart can add the later parts. Both count answers through AddAnswers into session,
 * operation, fact and times-table tallies. Cadets are found through two indexes, by exact name and
 * by upper-cased name, and Finish rebuilds both after sorting moves the cadets.
 */
#include "report/report_model.h"

#include <algorithm>
#include <cstdlib>

#include "records/summary.h"

namespace qz {

void AnswerTally::Add(LogOutcome outcome) {
  ++m_judged;
  switch (outcome) {
    case LogOutcome::kRight:
      ++m_right;
      break;
    case LogOutcome::kWrong:
      ++m_wrong;
      break;
    case LogOutcome::kTimedOut:
      ++m_timedOut;
      break;
  }
}

AnswerTally& AnswerTally::operator+=(const AnswerTally& other) {
  m_judged += other.m_judged;
  m_right += other.m_right;
  m_wrong += other.m_wrong;
  m_timedOut += other.m_timedOut;
  return *this;
}

// The cast keeps the division from truncating: 3 right of 4 judged gives 0.75, not 0.
std::optional<double> AnswerTally::Accuracy() const {
  if (m_judged == 0)
    return std::nullopt;
  return static_cast<double>(m_right) / m_judged;
}

std::optional<double> AnswerTally::TimeOutRate() const {
  if (m_judged == 0)
    return std::nullopt;
  return static_cast<double>(m_timedOut) / m_judged;
}

std::optional<double> SessionPoint::AverageSecs() const {
  if (m_finishedCount == 0)
    return std::nullopt;
  return static_cast<double>(m_finishedSecs) / m_finishedCount;
}

std::size_t FactKeyHash::operator()(const FactKey& key) const {
  std::uint64_t h = static_cast<std::uint32_t>(key.m_a);
  h = h * 1000003u ^ static_cast<std::uint32_t>(key.m_b);
  h = h * 1000003u ^ static_cast<std::uint32_t>(key.m_operation);
  return static_cast<std::size_t>(h ^ (h >> 29));
}

std::optional<double> CadetReport::AverageSecs() const {
  if (m_finishedCount == 0)
    return std::nullopt;
  return static_cast<double>(m_finishedSecs) / m_finishedCount;
}

std::vector<FactTally> CadetReport::MostMissedFacts(std::size_t count) const {
  std::vector<FactTally> missed;
  for (const auto& [key, fact] : m_facts) {
    if (fact.m_tally.Misses() > 0)
      missed.push_back(fact);
  }
  // Facts with equal misses compare their share right by cross-multiplying in 64 bits, so no
  // rounding enters and int products cannot overflow. For example, 1 right of 4 against 2 right of
  // 5 (3 misses each) compares 1*5=5 with 2*4=8, so the first fact is worse.
  const auto worse = [](const FactTally& x, const FactTally& y) {
    if (x.m_tally.Misses() != y.m_tally.Misses())
      return x.m_tally.Misses() > y.m_tally.Misses();
    // Fewer right of as many asked: compare right/judged without division.
    const auto x_rate = static_cast<std::int64_t>(x.m_tally.m_right) * y.m_tally.m_judged;
    const auto y_rate = static_cast<std::int64_t>(y.m_tally.m_right) * x.m_tally.m_judged;
    if (x_rate != y_rate)
      return x_rate < y_rate;
    if (x.m_tally.m_judged != y.m_tally.m_judged) {
      return x.m_tally.m_judged > y.m_tally.m_judged;
    }
    // A fixed order for ties keeps the page the same from run to run.
    return std::tie(x.m_key.m_operation, x.m_key.m_a, x.m_key.m_b) <
           std::tie(y.m_key.m_operation, y.m_key.m_a, y.m_key.m_b);
  };
  // Only the first keep elements are ordered and the rest is cut off, so a count above the number
  // of missed facts returns them all, and a count of 0 returns none.
  const std::size_t keep = std::min(count, missed.size());
  std::partial_sort(missed.begin(), missed.begin() + static_cast<std::ptrdiff_t>(keep),
                    missed.end(), worse);
  missed.resize(keep);
  return missed;
}

CadetReport& ReportModel::Cadet(const std::string& name) {
  // After the exact name, a cadet created from a summary under UpperCaseName(name) is taken over.
  // It gets the typed name and an exact-index entry, so its earlier sessions and the new ones
  // share one report.
  if (const auto found = m_cadetIndex.find(name); found != m_cadetIndex.end())
    return m_cadets[found->second];
  // The child first seen by the summary of the session in which it was named.
  const std::string upper = UpperCaseName(name);
  if (const auto found = m_upperIndex.find(upper); found != m_upperIndex.end()) {
    CadetReport& cadet = m_cadets[found->second];
    if (cadet.m_namedBySummary) {
      cadet.m_name = name;
      cadet.m_namedBySummary = false;
      m_cadetIndex.emplace(name, found->second);
      return cadet;
    }
  }
  // try_emplace keeps the first cadet under an upper-case key, so a second spelling of the same
  // letters gets its own report and no summary name maps to it.
  m_cadetIndex.emplace(name, m_cadets.size());
  m_upperIndex.try_emplace(upper, m_cadets.size());
  m_cadets.emplace_back().m_name = name;
  return m_cadets.back();
}

CadetReport& ReportModel::CadetBySummaryName(const std::string& upper_name) {
  const auto [it, added] = m_upperIndex.try_emplace(upper_name, m_cadets.size());
  if (added) {
    CadetReport& cadet = m_cadets.emplace_back();
    cadet.m_name = upper_name;
    cadet.m_namedBySummary = true;
  }
  return m_cadets[it->second];
}

std::string ReportModel::FiledName(const LogSession& session) {
  // Without a header the session goes under the empty name. The summary's name is used only when
  // it is non-empty and differs from UpperCaseName of the header's name.
  if (!session.m_bHeader)
    return std::string();
  if (session.m_oSummary && !session.m_oSummary->m_strName.empty() &&
      session.m_oSummary->m_strName != UpperCaseName(session.m_strCadet)) {
    return session.m_oSummary->m_strName;
  }
  return session.m_strCadet;
}

int ReportModel::AddSession(const LogSession& session, const std::string& title) {
  // The same log given twice, or a copy of a log next to the newer original, would count every
  // answer twice. A session without header has no time of its own and is always taken.
  if (session.m_bHeader && !m_seen.emplace(session.m_strCadet, session.m_dtStart).second) {
    return 0;
  }
  // A session longer than one part has its summary in its last part: it stays under the
  // header's name.
  const bool renamed = session.m_bHeader && FiledName(session) != session.m_strCadet;
  CadetReport& cadet = renamed ? CadetBySummaryName(title) : Cadet(title);
  SessionPoint& point = cadet.m_sessions.emplace_back();
  point.m_number = ++m_sessionCount;
  point.m_start = session.m_dtStart;
  if (renamed)
    point.m_startName = session.m_strCadet;
  if (!session.m_bHeader && !session.m_vAnswers.empty()) {
    point.m_start = session.m_vAnswers.front().m_dtWhen;
  }
  // Indexes rather than references are kept, since later emplace_back calls on m_cadets or
  // m_sessions can move the elements.
  m_lastCadet = static_cast<std::size_t>(&cadet - m_cadets.data());
  m_lastPoint = cadet.m_sessions.size() - 1;
  AddAnswers(cadet, m_lastPoint, session);
  return point.m_number;
}

void ReportModel::AddSessionPart(int number, const LogSession& part) {
  // The number check drops parts whose first part was not the last one added. An example is the
  // parts of a duplicate, for which AddSession returned 0 and left this position unchanged.
  if (m_lastCadet >= m_cadets.size())
    return;
  CadetReport& cadet = m_cadets[m_lastCadet];
  if (m_lastPoint < cadet.m_sessions.size() && cadet.m_sessions[m_lastPoint].m_number == number) {
    AddAnswers(cadet, m_lastPoint, part);
  }
}

void ReportModel::AddAnswers(CadetReport& cadet, std::size_t at, const LogSession& session) {
  SessionPoint added;
  for (const LogAnswer& answer : session.m_vAnswers) {
    added.m_tally.Add(answer.m_eOutcome);
    cadet.m_operations[static_cast<int>(answer.m_eOperation)].Add(answer.m_eOutcome);
    // A wrong answer's time belongs to the problem before it; only finished problems have one.
    if (answer.m_eOutcome != LogOutcome::kWrong) {
      ++added.m_finishedCount;
      added.m_finishedSecs += answer.m_nSeconds;
    }
    const FactKey key{answer.m_nA, answer.m_eOperation, answer.m_nB};
    FactTally& fact = cadet.m_facts[key];
    fact.m_key = key;
    fact.m_result = answer.m_nResult;
    fact.m_tally.Add(answer.m_eOutcome);
    // Only multiplications whose absolute operands are both below 10 reach the table: -3 × 7
    // counts at [3][7], while 12 × 2 is left out.
    if (answer.m_eOperation == LogOperation::kMultiply) {
      // abs of INT_MIN is out of range; such an operand is far outside the table anyway.
      const std::int64_t a = std::abs(static_cast<std::int64_t>(answer.m_nA));
      const std::int64_t b = std::abs(static_cast<std::int64_t>(answer.m_nB));
      if (a < CadetReport::kTimesTableSize && b < CadetReport::kTimesTableSize) {
        cadet.m_timesTable[a][b].Add(answer.m_eOutcome);
      }
    }
  }
  SessionPoint& point = cadet.m_sessions[at];
  point.m_tally += added.m_tally;
  point.m_finishedCount += added.m_finishedCount;
  point.m_finishedSecs += added.m_finishedSecs;
  cadet.m_total += added.m_tally;
  cadet.m_finishedCount += added.m_finishedCount;
  cadet.m_finishedSecs += added.m_finishedSecs;
  if (session.m_oSummary) {
    const LogSummary& summary = *session.m_oSummary;
    // The summary with the later start becomes the latest; on equal starts the one added later
    // replaces it, since the test is "not earlier".
    if (!cadet.m_latestSummary || !(point.m_start < cadet.m_latestSummaryTime)) {
      cadet.m_latestSummary = summary;
      cadet.m_latestSummaryTime = point.m_start;
    }
    cadet.m_bestLevel = std::max(cadet.m_bestLevel, summary.m_nLevel);
    cadet.m_bestHighScore = std::max(cadet.m_bestHighScore, summary.m_nHighScore);
  }
}

void ReportModel::Finish() {
  for (CadetReport& cadet : m_cadets) {
    std::stable_sort(
        cadet.m_sessions.begin(), cadet.m_sessions.end(),
        [](const SessionPoint& x, const SessionPoint& y) { return x.m_start < y.m_start; });
  }
  std::stable_sort(m_cadets.begin(), m_cadets.end(),
                   [](const CadetReport& x, const CadetReport& y) { return x.m_name < y.m_name; });
  // Both indexes hold positions that sorting changed, so they are rebuilt. A cadet named by a
  // summary enters only the upper-case index, and try_emplace keeps the first cadet in name order
  // for each key.
  m_cadetIndex.clear();
  m_upperIndex.clear();
  for (std::size_t i = 0; i < m_cadets.size(); ++i) {
    if (!m_cadets[i].m_namedBySummary)
      m_cadetIndex.try_emplace(m_cadets[i].m_name, i);
    m_upperIndex.try_emplace(UpperCaseName(m_cadets[i].m_name), i);
  }
}

}  // namespace qz
