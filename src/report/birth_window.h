#pragma once

#include <cstdint>
#include <optional>

#include "records/log_reader.h"

namespace qz {

// Days since 1 March of year 0 in the proleptic Gregorian calendar; a day past the end of its
// month counts on into the next, as the game counts a birth date.
std::int64_t DayNumber(int year, int month, int day);

struct CivilDate {
  int m_year = 0;
  int m_month = 0;
  int m_day = 0;
};
CivilDate DateOfDayNumber(std::int64_t day_number);

// The birth days (day numbers, both ends included) that give the age a session's header logs
// on the session's day. The header counts whole years of 365.25 days, then whole months of 30
// days, from 14:15 on the birth day to the moment the game started; the window is wide enough
// for any hour of that day. None without a header, its time, or with a negative age.
struct BirthWindow {
  std::int64_t m_first = 0;
  std::int64_t m_last = 0;
  bool Holds(std::int64_t day_number) const {
    return day_number >= m_first && day_number <= m_last;
  }
};
std::optional<BirthWindow> BirthWindowOf(const LogSession& session);

}  // namespace qz
