#include "report/cadet_sections.h"

#include <algorithm>
#include <iterator>

#include "platform/string_printf.h"

namespace qz {
namespace {

constexpr char kUnknownBirthTitle[] = " (birth date unknown)";

// The age of the record's first-run birth date: a child who has not given a birth date yet. Such
// sessions tell nothing of the cadet's age; taking them as another cadet would split a child
// who gave the date only after the first sessions.
bool FirstRunAge(const BirthWindow& window) {
  return window.Holds(DayNumber(kDefaultBirthYear, kDefaultBirthMonth, kDefaultBirthDay));
}

// The windows of sessions whose ages say something of the cadet.
std::vector<BirthWindow> TellingWindows(const std::vector<BirthWindow>& windows) {
  std::vector<BirthWindow> telling;
  std::copy_if(windows.begin(), windows.end(), std::back_inserter(telling),
               [](const BirthWindow& window) { return !FirstRunAge(window); });
  return telling;
}

std::string DateText(std::int64_t day_number) {
  const CivilDate date = DateOfDayNumber(day_number);
  return StringPrintf("%02d.%02d.%04d", date.m_day, date.m_month, date.m_year);
}

// " (born between 14.02.2016 and 15.03.2016)": the days every session of the group allows,
// else (sessions of more than one cadet born close together) the days any of them allows.
std::string BornText(const BirthWindow& common, const BirthWindow& span) {
  const BirthWindow& days = common.m_first <= common.m_last ? common : span;
  if (days.m_first == days.m_last)
    return " (born " + DateText(days.m_first) + ")";
  return " (born between " + DateText(days.m_first) + " and " + DateText(days.m_last) + ")";
}

}  // namespace

CadetSections::CadetSections(std::vector<CadetIdentity> records) : m_records(std::move(records)) {}

std::optional<BirthWindow> CadetSections::UsableWindow(const std::string& filed_name,
                                                       const LogSession& session) {
  // A session filed under the name its summary gives was started by another name (the child
  // named in the setup panel): the header's age belongs to that record, not to this cadet.
  if (filed_name != session.m_strCadet)
    return std::nullopt;
  // No age at all is what the game logs for a birth date it cannot count; no child that young
  // trains, and taking it as one would split such a cadet's sessions month by month.
  if (session.m_nAgeYears == 0 && session.m_nAgeMonths == 0)
    return std::nullopt;
  return BirthWindowOf(session);
}

void CadetSections::Note(const std::string& filed_name, const LogSession& session) {
  Name& name = m_names[filed_name];
  if (const std::optional<BirthWindow> window = UsableWindow(filed_name, session))
    name.m_windows.push_back(*window);
  else
    name.m_unknownAge = true;
}

std::vector<CadetSections::Group> CadetSections::GroupsOf(std::vector<BirthWindow> windows) {
  std::sort(windows.begin(), windows.end(),
            [](const BirthWindow& x, const BirthWindow& y) { return x.m_first < y.m_first; });
  std::vector<Group> groups;
  for (const BirthWindow& window : windows) {
    if (groups.empty() || window.m_first > groups.back().m_span.m_last) {
      groups.push_back({window, window, {}});
      continue;
    }
    Group& group = groups.back();
    group.m_span.m_last = std::max(group.m_span.m_last, window.m_last);
    group.m_common.m_first = std::max(group.m_common.m_first, window.m_first);
    group.m_common.m_last = std::min(group.m_common.m_last, window.m_last);
  }
  return groups;
}

std::optional<std::size_t> CadetSections::RecordFor(const Name& name,
                                                    const BirthWindow& window) const {
  // Two records of one name born within a month of each other both fit: the first one, in the
  // chooser's order, takes the session.
  for (const std::size_t record : name.m_records) {
    if (window.Holds(m_recordDays[record]))
      return record;
  }
  return std::nullopt;
}

void CadetSections::Finish() {
  for (std::size_t i = 0; i < m_records.size(); ++i) {
    const CadetIdentity& record = m_records[i];
    m_recordDays.push_back(DayNumber(record.m_birthYear, record.m_birthMonth, record.m_birthDay));
    m_labels.push_back(CadetLabel(m_records, i));
  }
  for (auto& [filed_name, name] : m_names) {
    for (std::size_t i = 0; i < m_records.size(); ++i) {
      if (m_records[i].m_name == filed_name)
        name.m_records.push_back(i);
    }
    if (name.m_records.size() <= 1 && GroupsOf(TellingWindows(name.m_windows)).size() <= 1)
      m_titles.insert(filed_name);
    else
      Split(filed_name, name);
    name.m_windows.clear();
    name.m_windows.shrink_to_fit();
  }
}

void CadetSections::Split(const std::string& filed_name, Name& name) {
  name.m_split = true;
  std::set<std::size_t> taken;
  std::vector<BirthWindow> rest;
  for (const BirthWindow& window : name.m_windows) {
    if (const std::optional<std::size_t> record = RecordFor(name, window))
      taken.insert(*record);
    else if (FirstRunAge(window))
      name.m_unknownAge = true;
    else
      rest.push_back(window);
  }
  name.m_groups = GroupsOf(std::move(rest));
  const std::size_t sections = taken.size() + name.m_groups.size();
  for (const std::size_t record : taken)
    m_titles.insert(m_labels[record]);
  for (Group& group : name.m_groups) {
    group.m_title =
        sections == 1 ? filed_name : filed_name + BornText(group.m_common, group.m_span);
    m_titles.insert(group.m_title);
  }
  if (!name.m_unknownAge)
    return;
  // Sessions without a usable age join the one section of their name, if there is one.
  if (sections == 0)
    name.m_unknownTitle = filed_name;
  else if (sections == 1)
    name.m_unknownTitle = taken.empty() ? name.m_groups.front().m_title : m_labels[*taken.begin()];
  else
    name.m_unknownTitle = filed_name + kUnknownBirthTitle;
  m_titles.insert(name.m_unknownTitle);
}

std::string CadetSections::Title(const std::string& filed_name, const LogSession& session) const {
  const auto found = m_names.find(filed_name);
  if (found == m_names.end() || !found->second.m_split)
    return filed_name;
  const Name& name = found->second;
  const std::optional<BirthWindow> window = UsableWindow(filed_name, session);
  if (!window)
    return name.m_unknownTitle;
  if (const std::optional<std::size_t> record = RecordFor(name, *window))
    return m_labels[*record];
  if (FirstRunAge(*window))
    return name.m_unknownTitle;
  for (const Group& group : name.m_groups) {
    if (group.m_span.Holds(window->m_first))
      return group.m_title;
  }
  return filed_name;
}

}  // namespace qz
