#include "report/birth_window.h"

#include <algorithm>
#include <cmath>

namespace qz {
namespace {

constexpr double kDaysPerYear = 365.25;
constexpr int kDaysPerMonth = 30;
constexpr int kMonthsPerYear = 12;
// Beyond any lifetime; keeps the day arithmetic exact in a double for a crafted header.
constexpr int kMaxAgeYears = 1000;

}  // namespace

std::int64_t DayNumber(int year_given, int month, int day) {
  // 64 bits throughout: a record's date may hold any 32-bit numbers.
  const std::int64_t year = std::int64_t{year_given} - (month <= 2 ? 1 : 0);
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t year_of_era = year - era * 400;
  const std::int64_t day_of_year =
      (std::int64_t{153} * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t day_of_era =
      year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097 + day_of_era;
}

CivilDate DateOfDayNumber(std::int64_t day_number) {
  const std::int64_t era = (day_number >= 0 ? day_number : day_number - 146096) / 146097;
  const std::int64_t day_of_era = day_number - era * 146097;
  const std::int64_t year_of_era =
      (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const std::int64_t day_of_year =
      day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const std::int64_t month_index = (5 * day_of_year + 2) / 153;  // 0 = March
  CivilDate date;
  date.m_day = static_cast<int>(day_of_year - (153 * month_index + 2) / 5 + 1);
  date.m_month = static_cast<int>(month_index < 10 ? month_index + 3 : month_index - 9);
  date.m_year = static_cast<int>(year_of_era + era * 400 + (date.m_month <= 2 ? 1 : 0));
  return date;
}

std::optional<BirthWindow> BirthWindowOf(const LogSession& session) {
  if (!session.m_bHeader || !session.m_dtStart.IsSet() || session.m_nAgeYears < 0 ||
      session.m_nAgeYears > kMaxAgeYears || session.m_nAgeMonths < 0 ||
      session.m_nAgeMonths > kMonthsPerYear)
    return std::nullopt;
  const LogDateTime& start = session.m_dtStart;
  const double first = session.m_nAgeYears * kDaysPerYear + session.m_nAgeMonths * kDaysPerMonth;
  const double last = std::min(first + kDaysPerMonth, (session.m_nAgeYears + 1.0) * kDaysPerYear);
  // The age counts whole days from 14:15 on the birth day: one fewer than the days between the
  // dates when the game started before 14:15.
  const std::int64_t start_day = DayNumber(start.m_nYear, start.m_nMonth, start.m_nDay);
  return BirthWindow{start_day - static_cast<std::int64_t>(std::ceil(last)),
                     start_day - static_cast<std::int64_t>(std::floor(first))};
}

}  // namespace qz
