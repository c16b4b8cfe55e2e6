#include "report/cadet_filter.h"

#include <cstdio>

#include "report/birth_window.h"

namespace qz {

CadetFilter::CadetFilter(std::string label) : m_strLabel(std::move(label)) {
  // "<name> (dd.mm.yyyy)"
  const std::size_t open = m_strLabel.rfind(" (");
  if (open == std::string::npos || !m_strLabel.ends_with(")"))
    return;
  const std::string date = m_strLabel.substr(open + 2, m_strLabel.size() - open - 3);
  Date birth;
  char end = 0;
  if (date.size() != 10 || std::sscanf(date.c_str(), "%2d.%2d.%4d%c", &birth.m_nDay,
                                       &birth.m_nMonth, &birth.m_nYear, &end) != 3)
    return;
  if (birth.m_nMonth < 1 || birth.m_nMonth > 12 || birth.m_nDay < 1 || birth.m_nDay > 31)
    return;
  m_strName = m_strLabel.substr(0, open);
  m_birth = birth;
}

bool CadetFilter::AgeFits(const LogSession& session, const Date& birth) {
  const std::optional<BirthWindow> window = BirthWindowOf(session);
  return window && window->Holds(DayNumber(birth.m_nYear, birth.m_nMonth, birth.m_nDay));
}

bool CadetFilter::Keeps(const std::string& filed_name, const LogSession& session) const {
  if (filed_name == m_strLabel)
    return true;
  return m_birth && filed_name == m_strName && AgeFits(session, *m_birth);
}

}  // namespace qz
