/*
 * Runs ParseCommandLine over tables of argument lists and checks what it reads: the action, how
 * the game is shown, which cadet plays and that cadet's name. Other tables check the one-line
 * error for unknown, repeated or clashing options. It also checks the help and version texts.
 * Last, it runs both built programs with standard output on a full device to check their exit
 * status and message.
 */
#include "app/command_line.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <vector>

#include "support/run_program.h"
#include "support/scratch_dir.h"

namespace qz {
namespace {

// Only turns a braced list of literals into the vector of views that ParseCommandLine takes.
CommandLine Parse(std::vector<std::string_view> args) {
  return ParseCommandLine(args);
}

// The last of --help and --version wins. --window still sets the window choice alongside
// --version. Every case must leave the error empty.
TEST(CommandLineTest, ReadsWhatToDoAndHowToShowTheGame) {
  const struct {
    std::vector<std::string_view> m_args;
    CommandAction m_action;
    WindowChoice m_choice;
  } cases[] = {
      {{}, CommandAction::kPlay, WindowChoice::kStored},
      {{"--fullscreen"}, CommandAction::kPlay, WindowChoice::kFullScreen},
      {{"--window"}, CommandAction::kPlay, WindowChoice::kWindow},
      {{"--help"}, CommandAction::kHelp, WindowChoice::kStored},
      {{"-h"}, CommandAction::kHelp, WindowChoice::kStored},
      {{"--version"}, CommandAction::kVersion, WindowChoice::kStored},
      {{"--version", "--help"}, CommandAction::kHelp, WindowChoice::kStored},
      {{"--window", "--version"}, CommandAction::kVersion, WindowChoice::kWindow},
  };
  // PrintToString puts the argument list on any failure, to show which case broke.
  for (const auto& c : cases) {
    const CommandLine line = Parse(c.m_args);
    EXPECT_EQ(c.m_action, line.m_action) << testing::PrintToString(c.m_args);
    EXPECT_EQ(c.m_choice, line.m_windowChoice) << testing::PrintToString(c.m_args);
    EXPECT_EQ("", line.m_strError);
  }
}

// -h and --help count as the same option. "--help=yes" is unknown because no option takes an
// attached value. --help does not hide a later error. The two names in a clash message are not
// always in command-line order: "--remove-cadet Ann --window" reports '--window' first.
TEST(CommandLineTest, UnknownRepeatedOrContradictoryOptionsAreOneLineErrors) {
  const struct {
    std::vector<std::string_view> m_args;
    const char* m_szError;
  } cases[] = {
      {{"--fulscreen"}, "unknown option '--fulscreen'"},
      {{"-"}, "unknown option '-'"},
      {{"--help=yes"}, "unknown option '--help=yes'"},
      {{"--window", "--window"}, "option '--window' given twice"},
      {{"--help", "-h"}, "option '-h' given twice"},
      {{"--version", "--version"}, "option '--version' given twice"},
      {{"--fullscreen", "--window"}, "options '--fullscreen' and '--window' exclude each other"},
      {{"level3"}, "unexpected argument 'level3'"},
      {{"--help", "--bogus"}, "unknown option '--bogus'"},
      {{"--cadet"}, "option '--cadet' needs a cadet's name"},
      {{"--remove-cadet"}, "option '--remove-cadet' needs a cadet's name"},
      {{"--new-cadet", "--new-cadet"}, "option '--new-cadet' given twice"},
      {{"--cadet", "Ann", "--new-cadet"}, "options '--cadet' and '--new-cadet' exclude each other"},
      {{"--remove-cadet", "Ann", "--cadet", "Bo"},
       "options '--remove-cadet' and '--cadet' exclude each other"},
      {{"--remove-cadet", "Ann", "--window"},
       "options '--window' and '--remove-cadet' exclude each other"},
      {{"--list-cadets", "--fullscreen"},
       "options '--fullscreen' and '--list-cadets' exclude each other"},
      {{"--list-cadets", "--cadet", "Ann"},
       "options '--list-cadets' and '--cadet' exclude each other"},
  };
  for (const auto& c : cases) {
    const CommandLine line = Parse(c.m_args);
    EXPECT_EQ(CommandAction::kUsageError, line.m_action) << c.m_szError;
    EXPECT_EQ(c.m_szError, line.m_strError);
  }
}

// The name after --cadet or --remove-cadet is taken as it is, even when it looks like an option.
TEST(CommandLineTest, ReadsWhichCadetPlays) {
  // A name after --cadet or --remove-cadet is kept as typed, even when empty. --new-cadet takes no
  // name, so a following --fullscreen is still read as an option. All of these cases leave the
  // action as kPlay.
  const struct {
    std::vector<std::string_view> m_args;
    CadetChoice m_choice;
    const char* m_szName;
  } cases[] = {
      {{}, CadetChoice::kUsual, ""},
      {{"--cadet", "Ann"}, CadetChoice::kNamed, "Ann"},
      {{"--window", "--cadet", "--help"}, CadetChoice::kNamed, "--help"},
      {{"--cadet", ""}, CadetChoice::kNamed, ""},
      {{"--new-cadet", "--fullscreen"}, CadetChoice::kNew, ""},
      {{"--remove-cadet", "../x"}, CadetChoice::kRemove, "../x"},
      {{"--list-cadets"}, CadetChoice::kList, ""},
  };
  for (const auto& c : cases) {
    const CommandLine line = Parse(c.m_args);
    EXPECT_EQ(CommandAction::kPlay, line.m_action) << testing::PrintToString(c.m_args);
    EXPECT_EQ(c.m_choice, line.m_cadetChoice) << testing::PrintToString(c.m_args);
    EXPECT_EQ(c.m_szName, line.m_strCadetName);
  }
}

// The version text is the program name, a space, QZ_VERSION and a newline. The usage text must
// start with its Usage line (found at position 0) and name the quizendo(6) page.
TEST(CommandLineTest, HelpAndVersionTexts) {
  EXPECT_EQ(std::string("quizendo ") + QZ_VERSION + "\n", VersionText("quizendo"));
  const std::string usage = UsageText("quizendo");
  EXPECT_EQ(0u,
            usage.find("Usage: quizendo [--fullscreen | --window] [--cadet NAME | --new-cadet]\n"));
  EXPECT_NE(std::string::npos, usage.find("quizendo(6)"));
}

// The text asked for could not be written: the status says so, for both programs.
TEST(CommandLineTest, HelpAndVersionIntoAFullOutputFail) {
  // /dev/full is opened only to learn that it exists, then closed at once; without it the test is
  // skipped.
  const int full = ::open("/dev/full", O_WRONLY);
  if (full < 0)
    GTEST_SKIP() << "no /dev/full to write to";
  ::close(full);
  test::ScratchDir dir;
  for (const char* program : {"quizendo", "quizendo-report"}) {
    for (const char* option : {"--help", "--version"}) {
      const std::string binary = std::string(QZ_BINARY_DIR) + "/" + program;
      // In the sh -c command, $0 is the binary and $1 the option. exec makes the shell's status
      // the program's own, and standard output goes to /dev/full, where writes fail with ENOSPC.
      const test::ProgramRun run = test::RunProgram(
          {"sh", "-c", "exec \"$0\" \"$1\" >/dev/full", binary, option}, dir.Path());
      EXPECT_EQ(1, run.m_nStatus) << program << " " << option << "\n" << run.m_strOutput;
      EXPECT_NE(std::string::npos, run.m_strOutput.find("No space left on device"))
          << program << " " << option << "\n"
          << run.m_strOutput;
    }
  }
}

}  // namespace
}  // namespace qz
