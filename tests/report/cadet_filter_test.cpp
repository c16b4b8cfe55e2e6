// quizendo-report --cadet: a plain name keeps that name's sessions; a name with a birth date
// keeps the sessions whose logged age fits it, whatever the time of day the game started.
#include "report/cadet_filter.h"

#include <gtest/gtest.h>

#include "platform/calendar.h"
#include "support/aged_session.h"

namespace qz {
namespace {

using test::AgedSession;

TEST(CadetFilter, ABirthDateTellsSameNamedCadetsApart) {
  const CadetFilter younger("Sam (02.03.2016)");
  const CadetFilter older("Sam (25.11.1994)");
  const CadetFilter any("Sam");
  const std::int64_t start = *LocalTimeToSeconds(2021, 1, 1, 0, 30, 0);
  // Three years of sessions, at every hour of the day in turn.
  for (int step = 0; step < 3 * 365; step += 5) {
    const std::int64_t when = start + step * 86400LL + (step % 24) * 3600LL;
    const LogSession sam_young = AgedSession("Sam", when, 2, 3, 2016);
    const LogSession sam_old = AgedSession("Sam", when, 25, 11, 1994);
    // A cadet of the same name born two months later.
    const LogSession sam_may = AgedSession("Sam", when, 2, 5, 2016);
    SCOPED_TRACE(FormatLocalTime(when, "%Y-%m-%d %H:%M"));
    EXPECT_TRUE(younger.Keeps("Sam", sam_young));
    EXPECT_FALSE(younger.Keeps("Sam", sam_old));
    EXPECT_FALSE(younger.Keeps("Sam", sam_may));
    EXPECT_TRUE(older.Keeps("Sam", sam_old));
    EXPECT_FALSE(older.Keeps("Sam", sam_young));
    EXPECT_TRUE(any.Keeps("Sam", sam_young) && any.Keeps("Sam", sam_old));
    EXPECT_FALSE(younger.Keeps("Ann", AgedSession("Ann", when, 2, 3, 2016)));
  }
}

// A name that only looks like a label is a name; a session without its header has no age.
TEST(CadetFilter, WhatIsNotABirthDate) {
  LogSession headless;
  headless.m_strCadet = "Sam";
  headless.m_dtStart = {2024, 5, 1, 10, 0, 0};
  EXPECT_FALSE(CadetFilter("Sam (02.03.2016)").Keeps("Sam", headless));
  EXPECT_TRUE(CadetFilter("Sam (the elder)").Keeps("Sam (the elder)", headless));
  EXPECT_FALSE(CadetFilter("Sam (the elder)").Keeps("Sam", headless));
  EXPECT_FALSE(CadetFilter("Sam (32.13.2016)").Keeps("Sam", headless));
}

}  // namespace
}  // namespace qz
