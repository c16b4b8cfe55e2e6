/*
 * Table-driven checks of ParseReportOptions. Each case gives the arguments and the expected
 * action, logs, page, CSV path and error. With no arguments the log is qz.log, the page is
 * report.html and there is no CSV. After "--", every argument is a log, even one starting with
 * '-'. A help flag given after --version yields kHelp. Every rejected command line yields
 * kUsageError and one exact message.
 */
#include "report/report_options.h"

#include <gtest/gtest.h>

#include <vector>

namespace qz {
namespace {

using Action = ReportOptions::Action;

// An accepted command line always ends with an empty m_error, checked for every case below.
TEST(ReportOptionsTest, ReadsLogsPageAndCsv) {
  const struct {
    std::vector<std::string_view> m_args;
    Action m_action;
    std::vector<std::string> m_logs;
    const char* m_szReport;
    const char* m_szCsv;
  } cases[] = {
      {{}, Action::kReport, {"qz.log"}, "report.html", ""},
      {{"a.log", "b.log", "-o", "p.html"}, Action::kReport, {"a.log", "b.log"}, "p.html", ""},
      {{"--output", "p.html", "--csv", "x.csv"}, Action::kReport, {"qz.log"}, "p.html", "x.csv"},
      {{"--", "-odd.log", "--csv"}, Action::kReport, {"-odd.log", "--csv"}, "report.html", ""},
      {{"--version"}, Action::kVersion, {"qz.log"}, "report.html", ""},
      {{"--version", "-h"}, Action::kHelp, {"qz.log"}, "report.html", ""},
  };
  for (const auto& c : cases) {
    const ReportOptions options = ParseReportOptions(c.m_args);
    // Each expectation carries the printed arguments, so a failure names the case that produced
    // it.
    const std::string args = testing::PrintToString(c.m_args);
    EXPECT_EQ(c.m_action, options.m_action) << args;
    EXPECT_EQ(c.m_logs, options.m_logs) << args;
    EXPECT_EQ(c.m_szReport, options.m_report) << args;
    EXPECT_EQ(c.m_szCsv, options.m_csv) << args;
    EXPECT_EQ("", options.m_error) << args;
  }
}

// The messages name the option as typed, adding the long form when a short option repeats, as in
// "-o (--output)". An empty value counts as a missing file name.
TEST(ReportOptionsTest, UnknownRepeatedOrIncompleteOptionsAreOneLineErrors) {
  const struct {
    std::vector<std::string_view> m_args;
    const char* m_szError;
  } cases[] = {
      {{"--pdf"}, "unknown option '--pdf'"},
      {{"-o"}, "option '-o' needs a file name"},
      {{"qz.log", "--csv"}, "option '--csv' needs a file name"},
      {{"-o", ""}, "option '-o' needs a file name"},
      {{"-o", "a.html", "--output", "b.html"}, "option '-o' (--output) given twice"},
      {{"--csv", "a.csv", "--csv", "b.csv"}, "option '--csv' given twice"},
      {{"--help", "--help"}, "option '--help' given twice"},
      {{"--cadet"}, "option '--cadet' needs a cadet's name"},
      {{"--cadet", "Ann", "--cadet", "Bea"}, "option '--cadet' given twice"},
  };
  for (const auto& c : cases) {
    const ReportOptions options = ParseReportOptions(c.m_args);
    // The expected message is the only label here, since it already identifies the case.
    EXPECT_EQ(Action::kUsageError, options.m_action) << c.m_szError;
    EXPECT_EQ(c.m_szError, options.m_error);
  }
}

}  // namespace
}  // namespace qz
