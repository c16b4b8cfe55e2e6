/*
 * Splits a chooser label into a name and a birth date, then keeps a session filed under the exact
 * label, or under that name when its header's age fits the date.
 */
#include "report/cadet_filter.h"

#include <cstdio>

#include "report/birth_window.h"

namespace qz {

CadetFilter::CadetFilter(std::string label) : m_label(std::move(label)) {
  // "<name> (dd.mm.yyyy)"
  const std::size_t open = m_label.rfind(" (");
  if (open == std::string::npos || !m_label.ends_with(")"))
    return;
  // For "Sam (02.03.2016)", open is 3, so substr(5, 10) gives "02.03.2016".
  const std::string date = m_label.substr(open + 2, m_label.size() - open - 3);
  Date birth;
  char end = 0;
  // A trailing character would fill end and make the count 4, so exactly three numbers must fill
  // the text.
  if (date.size() != 10 || std::sscanf(date.c_str(), "%2d.%2d.%4d%c", &birth.m_day, &birth.m_month,
                                       &birth.m_year, &end) != 3)
    return;
  // Day 31 passes in any month; DayNumber counts it on into the next month.
  if (birth.m_month < 1 || birth.m_month > 12 || birth.m_day < 1 || birth.m_day > 31)
    return;
  m_name = m_label.substr(0, open);
  m_birth = birth;
}

bool CadetFilter::AgeFits(const LogSession& session, const Date& birth) {
  const std::optional<BirthWindow> window = BirthWindowOf(session);
  return window && window->Holds(DayNumber(birth.m_year, birth.m_month, birth.m_day));
}

bool CadetFilter::Keeps(const std::string& filed_name, const LogSession& session) const {
  if (filed_name == m_label)
    return true;
  return m_birth && filed_name == m_name && AgeFits(session, *m_birth);
}

}  // namespace qz
