// Whose record a run plays, and removing a cadet from the command line, on real files in a
// scratch configuration folder.
#include "app/cadet_start.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/single_instance.h"
#include "platform/posix/posix_record_folder.h"
#include "profile/profile_test_support.h"

namespace qz {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::ScopedEnv;
using test::TempFolder;
using test::WriteFile;

// A stream in memory: text to read, or what was written, read back.
class Stream {
 public:
  // The tmpfile is opened for reading and writing. The text is written and then rewound, so a
  // reader starts at its first byte. With the default empty text, the first read hits EOF at once,
  // which is how Remove feeds a missing answer.
  explicit Stream(const std::string& text = "") : m_file(std::tmpfile()) {
    std::fputs(text.c_str(), m_file);
    std::rewind(m_file);
  }
  // tmpfile's file is deleted when it is closed, so each Stream leaves nothing behind.
  ~Stream() { std::fclose(m_file); }
  std::FILE* File() { return m_file; }
  // Flushes and rewinds first, so the result is everything ever written, not only what came since
  // the last call; later calls keep returning the earlier output too.
  std::string Text() {
    std::fflush(m_file);
    std::rewind(m_file);
    std::string text;
    for (int c = std::fgetc(m_file); c != EOF; c = std::fgetc(m_file))
      text += static_cast<char>(c);
    return text;
  }

 private:
  std::FILE* m_file;
};

class CadetStartTest : public ::testing::Test {
 protected:
  // Creates the records folder under the scratch home, so each test starts with an existing but
  // empty folder.
  CadetStartTest() { fs::create_directories(Zorvex()); }
  // File builds paths the same way, so they can be compared with the settings path the resolver
  // returns.
  fs::path Zorvex() const { return fs::path(m_home.Path()) / "Zorvex"; }
  std::string File(const std::string& name) const { return (Zorvex() / name).string(); }
  // A new roster is built on every call, so records written between two calls are seen by the
  // second one.
  CadetStart Resolve(std::vector<std::string_view> args) {
    CadetRoster roster(m_folder, "quizendo");
    return ResolveNamedCadet(roster, m_folder, ParseCommandLine(args), "quizendo", m_err.File());
  }
  // The answer becomes the input the command reads its confirmation from; the return value is the
  // command's exit status.
  int Remove(const std::string& name, const std::string& answer) {
    Stream in(answer);
    return RemoveCadetCommand("quizendo", name, in.File(), m_out.File(), m_err.File());
  }

  TempFolder m_home;
  // Members are built in declaration order, so m_home exists before these two use its path.
  // Pointing XDG_CONFIG_HOME at it makes ListCadetsCommand and RemoveCadetCommand, which take no
  // folder, work in the scratch home.
  ScopedEnv m_config{"XDG_CONFIG_HOME", m_home.Path().c_str()};
  PosixRecordFolder m_folder{Zorvex().string()};
  Stream m_out;
  Stream m_err;
};

// Only a missing --cadet with two records leaves the choice open: the path is empty and the status
// is -1. With no record, quizendo.ini is chosen but not created; a single record is chosen
// wherever its number starts.
TEST_F(CadetStartTest, OneCadetOrNonePlaysTheSettingsFileTwoAsk) {
  EXPECT_EQ(File("quizendo.ini"), Resolve({}).m_strSettingsPath);
  EXPECT_FALSE(fs::exists(File("quizendo.ini")));
  WriteFile(File("quizendo.cadet-2.ini"), "[1.01]\nCadetName=Bea\n");
  EXPECT_EQ(File("quizendo.cadet-2.ini"), Resolve({}).m_strSettingsPath);
  WriteFile(File("quizendo.ini"), "[1.01]\nCadetName=Ann\n");
  const CadetStart ask = Resolve({});
  EXPECT_EQ("", ask.m_strSettingsPath);
  EXPECT_EQ(-1, ask.m_nExitStatus);
  EXPECT_EQ(File("quizendo.cadet-2.ini"), Resolve({"--cadet", "Bea"}).m_strSettingsPath);
}

// Same-named cadets are told apart by birth date. The expected labels show 25.11.1994 for a record
// with no date fields, and 25.11.2016 when only the year is set.
TEST_F(CadetStartTest, ANameNoCadetHasEndsWithStatusTwoAndTheNames) {
  WriteFile(File("quizendo.ini"), "[1.01]\nCadetName=Ann\n");
  WriteFile(File("quizendo.cadet-2.ini"), "[1.01]\nCadetName=Ann\nBDateYear=2016\n");
  EXPECT_EQ(kExitUsage, Resolve({"--cadet", "Bob"}).m_nExitStatus);
  EXPECT_EQ(kExitUsage, Resolve({"--cadet", "Ann"}).m_nExitStatus);
  EXPECT_EQ(
      "quizendo: no cadet is named 'Bob'.\n"
      "The cadets are:\n  Ann (25.11.1994)\n  Ann (25.11.2016)\n"
      "quizendo: 2 cadets are named 'Ann'; give the birth date as well.\n"
      "The cadets are:\n  Ann (25.11.1994)\n  Ann (25.11.2016)\n",
      m_err.Text());
  // The full label, date included, matches only one Ann.
  EXPECT_EQ(File("quizendo.cadet-2.ini"),
            Resolve({"--cadet", "Ann (25.11.2016)"}).m_strSettingsPath);
}

// A record that leads to no file is played but never saved: it may be on a disk not there now.
// --list-cadets prints the chooser's labels and nothing else, a record that leads nowhere
// too; with no cadet, nothing.
TEST_F(CadetStartTest, ListingPrintsTheChoosersLabels) {
  // An empty folder is no error: status 0 and nothing printed.
  EXPECT_EQ(0, ListCadetsCommand("quizendo", m_out.File(), m_err.File()));
  EXPECT_EQ("", m_out.Text());
  WriteFile(File("quizendo.ini"), "[1.01]\nCadetName=Sam\nBDateDay=2\nBDateMonth=3\n");
  WriteFile(File("quizendo.cadet-2.ini"), "[1.01]\nCadetName=Ann\n");
  WriteFile(File("quizendo.cadet-3.ini"), "[1.01]\nCadetName=Sam\nBDateYear=2016\n");
  WriteFile(File("quizendo.cadet-4.removed-1.ini"), "[1.01]\nCadetName=Cy\n");
  // A dangling link still counts as cadet 5 and is listed as Player, since no name can be read
  // from it; the removed-1 file is not listed.
  fs::create_symlink("/nonexistent/quizendo.ini", File("quizendo.cadet-5.ini"));
  EXPECT_EQ(0, ListCadetsCommand("quizendo", m_out.File(), m_err.File()));
  EXPECT_EQ("Sam (02.03.1994)\nAnn\nSam (25.11.2016)\nPlayer\n", m_out.Text());
  EXPECT_EQ("", m_err.Text());
}

// Roster index 1 is the linked record, because quizendo.ini comes first. Only that record carries
// a refusal; the readable one at index 0 has none.
TEST_F(CadetStartTest, ARecordLeadingNowhereIsPlayedWithoutSaving) {
  WriteFile(File("quizendo.ini"), "[1.01]\nCadetName=Ann\n");
  fs::create_symlink("/nonexistent/quizendo.ini", File("quizendo.cadet-2.ini"));
  CadetRoster roster(m_folder, "quizendo");
  roster.Read();
  const CadetStart start = StartOf(roster, m_folder, 1);
  EXPECT_EQ(File("quizendo.cadet-2.ini"), start.m_strSettingsPath);
  EXPECT_NE("", start.m_strRefusal);
  EXPECT_EQ("", StartOf(roster, m_folder, 0).m_strRefusal);
}

// A "n" answer and empty input both keep the file and give status 1. An unknown name gives the
// usage status even with "y". "Yes" is accepted; the record is then renamed to removed-1 with its
// content unchanged, and the new name is printed.
TEST_F(CadetStartTest, RemovingAsksAndKeepsTheRecord) {
  const std::string bea = "[1.01]\nCadetName=Bea\nCntRight=3\n";
  WriteFile(File("quizendo.ini"), "[1.01]\nCadetName=Ann\n");
  WriteFile(File("quizendo.cadet-2.ini"), bea);
  EXPECT_EQ(1, Remove("Bea", "n\n"));
  EXPECT_EQ(1, Remove("Bea", ""));
  EXPECT_EQ(bea, ReadFile(File("quizendo.cadet-2.ini")));
  EXPECT_EQ(kExitUsage, Remove("Bob", "y\n"));
  EXPECT_EQ(0, Remove("Bea", "Yes\n"));
  EXPECT_FALSE(fs::exists(File("quizendo.cadet-2.ini")));
  EXPECT_EQ(bea, ReadFile(File("quizendo.cadet-2.removed-1.ini")));
  EXPECT_NE(std::string::npos, m_out.Text().find("Removed Bea; the record is kept in " +
                                                 File("quizendo.cadet-2.removed-1.ini")));
}

// The stop is at ASSERT_TRUE if no lock was taken. While the lock is held, removal gives status 1
// and names the cadet on the error stream.
TEST_F(CadetStartTest, ACadetPlayingNowIsNotRemoved) {
  WriteFile(File("quizendo.ini"), "[1.01]\nCadetName=Ann\n");
  const SingleInstance playing = ClaimSingleInstance("quizendo", File("quizendo.ini"));
  ASSERT_TRUE(playing.m_pLock);
  EXPECT_EQ(1, Remove("Ann", "y\n"));
  EXPECT_TRUE(fs::exists(File("quizendo.ini")));
  EXPECT_NE(std::string::npos, m_err.Text().find("Ann is playing now"));
}

}  // namespace
}  // namespace qz
