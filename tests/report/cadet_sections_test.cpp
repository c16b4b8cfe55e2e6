// The report's sections: cadets of one name told apart by birth date, from the household's
// records where they are at hand, else from the ages the log gives; a cadet's own sessions are
// never split between two sections.
#include "report/cadet_sections.h"

#include <cstdio>

#include <gtest/gtest.h>

#include "platform/calendar.h"
#include "support/aged_session.h"

namespace qz {
namespace {

using test::AgedSession;

struct Birth {
  int m_day;
  int m_month;
  int m_year;
};

// Three years of sessions from New Year 2020, four days apart, the game started at every hour
// of the day in turn (before and after 14:15, around midnight).
std::vector<LogSession> ThreeYearsOf(const std::string& name, const Birth& birth) {
  std::vector<LogSession> sessions;
  const std::int64_t start = *LocalTimeToSeconds(2020, 1, 1, 0, 5, 0);
  for (int step = 0; step < 3 * 365; step += 4) {
    const std::int64_t when = start + step * 86400LL + (step % 24) * 3600LL;
    sessions.push_back(AgedSession(name, when, birth.m_day, birth.m_month, birth.m_year));
  }
  return sessions;
}

// The titles the sessions get, each once.
std::set<std::string> TitlesOf(const CadetSections& sections,
                               const std::vector<LogSession>& sessions) {
  std::set<std::string> titles;
  for (const LogSession& session : sessions)
    titles.insert(sections.Title(session.m_strCadet, session));
  return titles;
}

// The two dates of "Sam (born between 14.02.2016 and 15.03.2016)", as day numbers.
std::pair<std::int64_t, std::int64_t> BornBetween(const std::string& title) {
  Birth a{};
  Birth b{};
  const std::size_t at = title.find("(born between ");
  if (at == std::string::npos ||
      std::sscanf(title.c_str() + at, "(born between %d.%d.%d and %d.%d.%d)", &a.m_day, &a.m_month,
                  &a.m_year, &b.m_day, &b.m_month, &b.m_year) != 6)
    return {1, 0};
  return {DayNumber(a.m_year, a.m_month, a.m_day), DayNumber(b.m_year, b.m_month, b.m_day)};
}

// Birthdays between sessions, month ends, a leap day: one cadet alone keeps the plain name, and
// next to a namesake born half a year later each keeps one section that holds its birth date.
TEST(CadetSections, ACadetsSessionsAreNeverSplit) {
  const Birth cases[] = {{29, 2, 2016},  {1, 3, 2016}, {28, 2, 2015}, {31, 1, 2015},
                         {31, 12, 2014}, {1, 1, 2015}, {30, 6, 2013}, {31, 8, 2012}};
  for (const Birth& birth : cases) {
    SCOPED_TRACE(std::to_string(birth.m_day) + "." + std::to_string(birth.m_month) + "." +
                 std::to_string(birth.m_year));
    const std::vector<LogSession> sam = ThreeYearsOf("Sam", birth);
    CadetSections alone;
    for (const LogSession& session : sam)
      alone.Note("Sam", session);
    alone.Finish();
    EXPECT_EQ(std::set<std::string>{"Sam"}, TitlesOf(alone, sam));

    const Birth later{birth.m_day, birth.m_month <= 6 ? birth.m_month + 6 : birth.m_month - 6,
                      birth.m_month <= 6 ? birth.m_year : birth.m_year + 1};
    const std::vector<LogSession> namesake = ThreeYearsOf("Sam", later);
    CadetSections both;
    for (const auto* sessions : {&sam, &namesake}) {
      for (const LogSession& session : *sessions)
        both.Note("Sam", session);
    }
    both.Finish();
    const std::set<std::string> titles = TitlesOf(both, sam);
    const std::set<std::string> namesake_titles = TitlesOf(both, namesake);
    ASSERT_EQ(1u, titles.size());
    ASSERT_EQ(1u, namesake_titles.size());
    EXPECT_NE(*titles.begin(), *namesake_titles.begin());
    const auto [first, last] = BornBetween(*titles.begin());
    const std::int64_t born = DayNumber(birth.m_year, birth.m_month, birth.m_day);
    EXPECT_TRUE(first <= born && born <= last) << *titles.begin();
    EXPECT_EQ(2u, both.Titles().size());
  }
}

// With the records at hand, sections are titled as the chooser shows the cadets; a session no
// record fits (a removed cadet's) is grouped by its age, and one without any age joins the
// single section of its name, else has one of its own.
TEST(CadetSections, RecordsTitleTheSectionsAsTheChooserDoes) {
  const std::vector<LogSession> march = ThreeYearsOf("Sam", {2, 3, 2016});
  const std::vector<LogSession> september = ThreeYearsOf("Sam", {2, 9, 2016});
  LogSession ageless = march.front();
  ageless.m_nAgeYears = 0;
  ageless.m_nAgeMonths = 0;
  const CadetIdentity sam_march{"Sam", 2, 3, 2016};
  const CadetIdentity sam_september{"Sam", 2, 9, 2016};
  const CadetIdentity ann{"Ann", 2, 9, 2016};
  struct Case {
    const char* m_what;
    std::vector<CadetIdentity> m_records;
    bool m_withAgeless;
    std::string m_march;
    std::string m_september;
    std::string m_ageless;
  };
  const Case cases[] = {
      {"both recorded",
       {ann, sam_march, sam_september},
       true,
       "Sam (02.03.2016)",
       "Sam (02.09.2016)",
       "Sam (birth date unknown)"},
      {"one recorded, one removed", {sam_march, ann}, false, "Sam", "", ""},
      {"only the September one played",
       {sam_march, sam_september},
       true,
       "",
       "Sam (02.09.2016)",
       "Sam (02.09.2016)"},
      {"no records", {}, true, "", "Sam", "Sam"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.m_what);
    CadetSections sections(c.m_records);
    std::vector<LogSession> played;
    if (!c.m_march.empty())
      played.insert(played.end(), march.begin(), march.end());
    played.insert(played.end(), september.begin(), september.end());
    if (c.m_withAgeless)
      played.push_back(ageless);
    for (const LogSession& session : played)
      sections.Note("Sam", session);
    sections.Finish();
    if (!c.m_march.empty()) {
      EXPECT_EQ(std::set<std::string>{c.m_march}, TitlesOf(sections, march));
    }
    const std::set<std::string> september_titles = TitlesOf(sections, september);
    ASSERT_EQ(1u, september_titles.size());
    if (c.m_september.empty()) {
      EXPECT_EQ(0u, september_titles.begin()->find("Sam (born between "));
    } else {
      EXPECT_EQ(c.m_september, *september_titles.begin());
    }
    if (c.m_withAgeless) {
      EXPECT_EQ(c.m_ageless, sections.Title("Sam", ageless));
    }
    EXPECT_EQ(0u, sections.Titles().count("Ann"));
  }
}

// A child who gave the birth date only after the first sessions logged the age of the record's
// first-run date (25.11.1994) in those: they stay with the child.
TEST(CadetSections, SessionsBeforeTheBirthDateWasGivenStayWithTheCadet) {
  const std::vector<LogSession> before = ThreeYearsOf("Sam", {25, 11, 1994});
  const std::vector<LogSession> after = ThreeYearsOf("Sam", {2, 3, 2016});
  const std::vector<LogSession> namesake = ThreeYearsOf("Sam", {2, 9, 2016});
  CadetSections alone;
  CadetSections beside_a_namesake;
  for (const auto* sessions : {&before, &after}) {
    for (const LogSession& session : *sessions) {
      alone.Note("Sam", session);
      beside_a_namesake.Note("Sam", session);
    }
  }
  for (const LogSession& session : namesake)
    beside_a_namesake.Note("Sam", session);
  alone.Finish();
  beside_a_namesake.Finish();
  EXPECT_EQ(std::set<std::string>{"Sam"}, TitlesOf(alone, before));
  EXPECT_EQ(std::set<std::string>{"Sam"}, TitlesOf(alone, after));
  EXPECT_EQ(std::set<std::string>{"Sam (birth date unknown)"}, TitlesOf(beside_a_namesake, before));
}

}  // namespace
}  // namespace qz
