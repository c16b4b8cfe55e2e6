// The report finds the household's cadets where the game keeps them: the settings file and the
// cadet files beside it, in the chooser's order; other files there are not cadets.
#include "report/household_records.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "profile/profile_test_support.h"
#include "support/file_text.h"

namespace qz {
namespace {

TEST(HouseholdRecords, TheGamesRecordsInTheChoosersOrder) {
  test::TempFolder home;
  const test::ScopedEnv config("XDG_CONFIG_HOME", home.Path().c_str());
  EXPECT_TRUE(HouseholdRecords().empty());

  const std::filesystem::path folder = std::filesystem::path(home.Path()) / "Zorvex";
  std::filesystem::create_directories(folder);
  test::WriteFile((folder / "quizendo.cadet-10.ini").string(),
                  "[1.01]\nCadetName=Sam\nBDateDay=2\n"
                  "BDateMonth=9\nBDateYear=2016\n");
  test::WriteFile((folder / "quizendo.ini").string(),
                  "[1.01]\nCadetName=Sam\nBDateDay=2\n"
                  "BDateMonth=3\nBDateYear=2016\n");
  test::WriteFile((folder / "quizendo.cadet-2.ini").string(), "[1.01]\nCadetName=Ann\n");
  test::WriteFile((folder / "quizendo.cadet-3.removed-1.ini").string(), "[1.01]\nCadetName=Cy\n");
  test::WriteFile((folder / "other.ini").string(), "[1.01]\nCadetName=Dee\n");

  const std::vector<CadetIdentity> cadets = HouseholdRecords();
  ASSERT_EQ(3u, cadets.size());
  EXPECT_EQ("Sam (02.03.2016)", CadetLabel(cadets, 0));
  EXPECT_EQ("Ann", CadetLabel(cadets, 1));
  EXPECT_EQ(25, cadets[1].m_birthDay) << "the first-run birth date where none is stored";
  EXPECT_EQ("Sam (02.09.2016)", CadetLabel(cadets, 2));
}

}  // namespace
}  // namespace qz
