/*
 * Builds a header-only LogSession whose age is what ComputeAge gives between `when` and a birth at
 * 14:15 local time on the given date. The start fields are split out of `when` in local time, with
 * the seconds set to zero.
 */
#include "support/aged_session.h"

#include <cstdlib>

#include "platform/calendar.h"
#include "profile/cadet_age.h"

namespace qz::test {

LogSession AgedSession(const std::string& name, std::int64_t when, int day, int month, int year) {
  LogSession session;
  session.m_bHeader = true;
  session.m_strCadet = name;
  const AgeBreakdown age = ComputeAge(when, *LocalTimeToSeconds(year, month, day, 14, 15, 0));
  session.m_nAgeYears = age.m_nYears;
  session.m_nAgeMonths = age.m_nMonths;
  // Each field comes from FormatLocalTime and atoi, so "05" becomes 5.
  const auto field = [when](const char* format) {
    return std::atoi(FormatLocalTime(when, format).c_str());
  };
  session.m_dtStart = {field("%Y"), field("%m"), field("%d"), field("%H"), field("%M"), 0};
  return session;
}

}  // namespace qz::test
