#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "records/log_reader.h"

namespace qz {

// The sessions `quizendo-report --cadet NAME` keeps: those filed under NAME. NAME may also be
// given as the game shows a cadet that shares its name with another, with the birth date
// ("Sam (02.03.2016)"): then the sessions of that name whose header gives the age that birth
// date gives on the session's day (the log holds no birth date, only the age: two cadets of
// one name born within about a month of each other cannot be told apart).
class CadetFilter {
 public:
  explicit CadetFilter(std::string label);

  bool Keeps(const std::string& filed_name, const LogSession& session) const;

 private:
  struct Date {
    int m_year = 0;
    int m_month = 0;
    int m_day = 0;
  };
  // Whether a header's age fits a birth on `birth` (see BirthWindowOf).
  static bool AgeFits(const LogSession& session, const Date& birth);

  std::string m_label;
  std::string m_name;           // the label without its birth date
  std::optional<Date> m_birth;  // the label's birth date, when it has one
};

}  // namespace qz
