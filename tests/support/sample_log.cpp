/*
 * Produces a deterministic session log as text. One Draws generator is shared by every session, so
 * the whole output depends on the seed and on the order of the calls. WriteSampleLog loops over
 * session numbers and, inside that, over cadets. For each pair it computes the start time and the
 * age phrase. Session then writes a header, the problem lines of each match and a summary with the
 * game's own formatters, updating the summary counters as it goes.
 */
#include "support/sample_log.h"

#include <algorithm>
#include <climits>

#include "platform/calendar.h"
#include "profile/cadet_age.h"
#include "records/session_log.h"
#include "records/summary.h"

namespace qz::test {
namespace {

constexpr const char* kSigns[] = {"+", "-", "x", "/"};
constexpr const char* kBelts[] = {"White Belt", "Yellow Belt", "Orange Belt", "Green Belt",
                                  "Blue Belt",  "Purple Belt", "Red Belt",    "Black Belt"};

// A small generator of its own, so the log does not depend on any other code's draws.
class Draws {
 public:
  explicit Draws(std::uint32_t seed) : m_nState(seed) {}
  // A linear congruential step. The low 8 bits are dropped before reducing modulo n, so n must be
  // positive.
  int Below(int n) {
    m_nState = m_nState * 1664525u + 1013904223u;
    return static_cast<int>((m_nState >> 8) % static_cast<std::uint32_t>(n));
  }
  // p is compared in ten-thousandths: Chance(0.08) is Below(10000) < 800.
  bool Chance(double p) { return Below(10000) < static_cast<int>(p * 10000); }

 private:
  std::uint32_t m_nState;
};

struct Problem {
  int m_nA = 0;
  int m_nOp = 0;
  int m_nB = 0;
  int m_nResult = 0;
};

// Operator 1 draws A from [limit/2, limit) and B from 0..A, so the difference is never negative.
// The default case is exact division: q=3 and d=7 swap to q=7, d=3, giving 21 / 3 = 7.
Problem MakeProblem(Draws& draws, int ops, int limit) {
  Problem p;
  p.m_nOp = draws.Below(ops);
  switch (p.m_nOp) {
    case 0:
      p.m_nA = draws.Below(limit);
      p.m_nB = draws.Below(limit);
      p.m_nResult = p.m_nA + p.m_nB;
      break;
    case 1:
      p.m_nA = limit / 2 + draws.Below(limit - limit / 2);
      p.m_nB = draws.Below(p.m_nA + 1);
      p.m_nResult = p.m_nA - p.m_nB;
      break;
    case 2:
      p.m_nA = draws.Below(limit);
      p.m_nB = draws.Below(limit);
      p.m_nResult = p.m_nA * p.m_nB;
      break;
    default: {
      int q = draws.Below(limit - 1) + 1;
      int d = draws.Below(limit - 1) + 1;
      if (q < d)
        std::swap(q, d);
      p.m_nA = q * d;
      p.m_nB = d;
      p.m_nResult = q;
      break;
    }
  }
  return p;
}

// Only 7 x 8 and 6 x 7, in that operand order, count as hard.
bool Hard(const Problem& p) {
  return p.m_nOp == 2 && ((p.m_nA == 7 && p.m_nB == 8) || (p.m_nA == 6 && p.m_nB == 7));
}

std::string Session(Draws& draws, const std::string& name, const std::string& age, int session,
                    int sessions, std::int64_t start, int matches) {
  // Progress: 0 at the first session, 1 at the last.
  const double progress = sessions > 1 ? static_cast<double>(session) / (sessions - 1) : 1;
  // A single session counts as fully progressed.
  const int level = 4;  // Green: all four operations, operands below 10, 20 problems a match
  constexpr int kLimit = 10;
  constexpr int kMatchLength = 20;
  std::string text = FormatSessionHeader(name, age, start);
  std::int64_t now = start + 10;
  SummaryValues summary;
  summary.m_nGameLevel = level;
  summary.m_tRunStart = start;
  summary.m_nMinSecs = INT_MAX;
  summary.m_strCadetName = name;
  summary.m_strBelt = kBelts[level - 1];
  for (int match = 0; match < matches; ++match) {
    int score = 0;
    int last_secs = 0;
    int right = 0;
    int wrong = 0;
    for (int done = 0; done < kMatchLength;) {
      const Problem p = MakeProblem(draws, 4, kLimit);
      int elapsed = 0;
      for (;;) {
        ProblemLine line;
        line.m_nA = p.m_nA;
        line.m_strSign = kSigns[p.m_nOp];
        line.m_nB = p.m_nB;
        line.m_nResult = p.m_nResult;
        // Each attempt takes 1 to 9 seconds at the first session and 1 to 4 at the last. Time
        // accumulates across re-asks of the same problem, capped at 10.
        const int secs = std::min(10, 1 + draws.Below(static_cast<int>(9 - 5 * progress)));
        elapsed = std::min(10, elapsed + secs);
        // A hard problem is missed with 0.6 at the start and 0.18 at the end. Any other problem is
        // missed with 0.3 at the start and 0.09 at the end.
        const double miss = (Hard(p) ? 0.6 : 0.3) * (1 - 0.7 * progress);
        // A problem times out when its time reaches 10 seconds or by chance, the chance falling
        // from 8% to 3.2% over the sessions.
        const bool timed_out = elapsed >= 10 || draws.Chance(0.08 * (1 - 0.6 * progress));
        const bool is_wrong = !timed_out && draws.Chance(miss);
        ++summary.m_nAnswers;
        // A wrong answer keeps the problem number, answers 1 to 3 too high and is asked again. A
        // time-out advances like a right answer but scores nothing.
        if (is_wrong) {
          line.m_nProblem = done;
          line.m_nAnswer = p.m_nResult + 1 + draws.Below(3);
          ++wrong;
        } else {
          ++done;
          line.m_nProblem = done;
          line.m_bTimedOut = timed_out;
          line.m_nAnswer = timed_out ? 0 : p.m_nResult;
          if (timed_out) {
            elapsed = 10;
            ++wrong;
          } else {
            ++right;
            // With level 4 and 3 seconds taken, the score adds 40 + 35 = 75.
            score += 10 * level + (10 - elapsed) * 5;
          }
          last_secs = elapsed;
          ++summary.m_nDone;
          summary.m_nSumSecs += elapsed;
          summary.m_nMaxSecs = std::max(summary.m_nMaxSecs, elapsed);
          summary.m_nMinSecs = std::min(summary.m_nMinSecs, elapsed);
        }
        // Every written line moves the clock on by its time plus 3 seconds.
        now += elapsed + 3;
        line.m_tNow = now;
        line.m_nLastSecs = last_secs;
        line.m_nScore = score;
        text += FormatProblemLine(line);
        if (!is_wrong)
          break;
      }
    }
    summary.m_nRunRight += right;
    summary.m_nRunWrong += wrong;
    summary.m_nHiScore += score;
    // The style is overwritten on each match, so it reflects only the last one.
    summary.m_strStyle = score > 1000 ? "Iron Hammer" : "Wacky Lizard";
    now += 20;
  }
  // The average is an integer division of the summed seconds.
  summary.m_nAvgSecs = summary.m_nDone > 0 ? summary.m_nSumSecs / summary.m_nDone : 0;
  summary.m_tRunEnd = now + 5;
  summary.m_nTimeframeSecs = summary.m_tRunEnd - start;
  summary.m_strRank = summary.m_nHiScore > 2000 ? "Warrior" : "Aprentice";
  text += FormatSummary(summary);
  return text;
}

}  // namespace

// Sessions are interleaved cadet by cadet within each session number, each cadet starting an hour
// after the previous one.
std::string WriteSampleLog(const SampleLogPlan& plan) {
  Draws draws(plan.m_nSeed);
  std::string text;
  for (int s = 0; s < plan.m_nSessionsPerCadet; ++s) {
    for (std::size_t c = 0; c < plan.m_vCadets.size(); ++c) {
      // A day apart unless planned otherwise, the cadets an hour apart.
      const std::int64_t start =
          plan.m_tFirstStart + plan.m_nSecondsApart * s + 3600 * static_cast<std::int64_t>(c);
      // Without a birth date the age stays at 9 years, its months cycling through 0 to 11 with the
      // session number.
      std::string age = AgePhrase(9, s % 12);
      // A birth year of 0 counts as no birth date. Otherwise the age comes from a birth at 14:15
      // local time, as AgedSession computes it.
      if (c < plan.m_vBirthDates.size() && plan.m_vBirthDates[c][2] != 0) {
        const auto [day, month, year] = plan.m_vBirthDates[c];
        const AgeBreakdown years =
            ComputeAge(start, *LocalTimeToSeconds(year, month, day, 14, 15, 0));
        age = AgePhrase(years.m_nYears, years.m_nMonths);
      }
      text += Session(draws, plan.m_vCadets[c], age, s, plan.m_nSessionsPerCadet, start,
                      plan.m_nMatchesPerSession);
    }
  }
  return text;
}

}  // namespace qz::test
