/*
 * Runs one report. It first refuses outputs that would overwrite an input and checks the logs,
 * then reads every log twice. The first pass lets CadetSections give cadets of one name distinct
 * titles and, with several logs, lets SessionCopies choose the fullest copy of each shared
 * session. The second pass feeds ReportModel and the CSV export session by session and prints one
 * line per log on the error stream. Both outputs go through StagedFile and are committed only
 * after every log was read.
 */
#include "report/report_run.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>

#include "records/log_reader.h"
#include "report/cadet_filter.h"
#include "report/cadet_sections.h"
#include "report/csv_export.h"
#include "report/html_report.h"
#include "report/input_files.h"
#include "report/report_model.h"
#include "report/session_copies.h"
#include "report/staged_file.h"

namespace qz {
namespace {

constexpr char kProgram[] = "quizendo-report: ";

// The first output that would overwrite a log or the other output, if any.
std::optional<std::string> OutputClash(const ReportOptions& options) {
  std::vector<std::string> outputs = {options.m_report};
  if (!options.m_csv.empty())
    outputs.push_back(options.m_csv);
  for (const std::string& output : outputs) {
    for (const std::string& log : options.m_logs) {
      // SameFile compares the file on disk when both paths exist, so a log reached by another
      // relative path or a link is still caught.
      if (SameFile(output, log))
        return output + " is also an input log: it would be overwritten";
    }
  }
  if (outputs.size() == 2 && SameFile(outputs[0], outputs[1]))
    return outputs[0] + " is given for both the page and the CSV";
  return std::nullopt;
}

// A session the report shows: a run that ended before any answer says nothing about the cadet.
bool Shown(const LogSession& first_part) {
  return !first_part.m_vAnswers.empty() || first_part.m_oSummary.has_value();
}

// A first pass notes every session's cadet, to tell cadets of one name apart, and with several
// logs (`copies` given) finds the fullest copy of every session they share. A long session comes
// in parts; its copy is noted once its answers are all counted.
void FirstPass(const std::vector<std::string>& logs, CadetSections& sections,
               SessionCopies* copies) {
  for (std::size_t log = 0; log < logs.size(); ++log) {
    std::ifstream in(LogPath(logs[log]), std::ios::binary);
    if (!in)
      continue;
    LogReader reader(in);
    LogSession part;
    std::optional<LogSession> head;
    std::size_t answers = 0;
    bool summary = false;
    std::size_t ordinal = 0;
    // note hands SessionCopies the session held in head, with its answer count and summary flag
    // summed over all its parts. It runs when the next first part starts and once more after the
    // log ends. ordinal numbers every first part in log order, as the second pass does.
    const auto note = [&] {
      if (head && copies != nullptr)
        copies->Note(*head, answers, summary, log, ordinal++);
    };
    while (reader.Next(part)) {
      if (part.m_nPart == 0) {
        note();
        if (Shown(part))
          sections.Note(ReportModel::FiledName(part), part);
        head = part;
        // Only the header is kept; answers are counted rather than stored.
        head->m_vAnswers.clear();
        answers = 0;
        summary = false;
      }
      answers += part.m_vAnswers.size();
      summary = summary || part.m_oSummary.has_value();
    }
    note();
  }
}

}  // namespace

int RunReport(const ReportOptions& options, std::ostream& out, std::ostream& err,
              std::vector<CadetIdentity> records) {
  if (const auto clash = OutputClash(options)) {
    err << kProgram << "refused: " << *clash << "\n";
    return kReportOutputIsInput;
  }
  bool input_missing = false;
  for (const std::string& path : options.m_logs) {
    // A missing log is not fatal here: it is reported when opened below and makes the exit status
    // kReportInputMissing. A folder, a non-regular file or an unreadable one stops the run.
    const InputCheck check = CheckInput(path);
    if (check.m_problem.empty())
      continue;
    if (!check.m_missing) {
      err << kProgram << "cannot read " << path << ": " << check.m_problem << "\n";
      return kReportFailed;
    }
  }

  std::string error;
  StagedFile csv_file;
  std::optional<CsvExport> csv;
  if (!options.m_csv.empty()) {
    // The CSV is opened before any log is read so its header and rows can be written while the
    // sessions stream by.
    if (!csv_file.Open(options.m_csv, &error)) {
      err << kProgram << error << "\n";
      return kReportFailed;
    }
    csv.emplace(csv_file.Stream());
    csv->WriteHeader();
  }

  const bool several = options.m_logs.size() > 1;
  SessionCopies copies;
  CadetSections sections(std::move(records));
  FirstPass(options.m_logs, sections, several ? &copies : nullptr);
  sections.Finish();
  ReportModel model;
  const CadetFilter filter(options.m_cadet);
  // A label that titles a section keeps exactly that section's sessions, so the page for one
  // cadet is that cadet's section of the whole page.
  const bool filter_by_title = sections.Titles().contains(options.m_cadet);
  std::set<std::string> cadets_seen;
  bool cadet_seen = false;
  for (std::size_t log = 0; log < options.m_logs.size(); ++log) {
    const std::string& path = options.m_logs[log];
    SourceReport& source = model.Sources().emplace_back();
    source.m_path = path;
    std::ifstream in(LogPath(path), std::ios::binary);
    if (!in) {
      err << kProgram << "cannot open " << path << ": " << std::strerror(errno) << "\n";
      input_missing = true;
      continue;
    }
    source.m_opened = true;
    LogReader reader(in);
    LogSession session;
    std::size_t ordinal = 0;
    int number = 0;
    std::string title;
    while (reader.Next(session)) {
      if (session.m_nPart == 0) {
        // Every first part takes an ordinal, shown or not, so it matches the ordinal the first
        // pass gave SessionCopies.
        const std::size_t this_ordinal = ordinal++;
        // A number of 0 marks a session not taken, so its later parts and CSV rows are skipped
        // until the next first part.
        number = 0;
        if (!Shown(session))
          continue;
        const std::string filed_name = ReportModel::FiledName(session);
        title = sections.Title(filed_name, session);
        if (options.m_oneCadet) {
          cadets_seen.insert(title);
          const bool kept =
              filter_by_title ? title == options.m_cadet : filter.Keeps(filed_name, session);
          if (!kept)
            continue;
          cadet_seen = true;
        }
        // With one log there are no copies to choose between. With several, only the chosen copy
        // is added, and AddSession still returns 0 for a cadet and start already added; either way
        // a session not added counts as a duplicate of this log.
        if (!several || copies.IsChosen(session, log, this_ordinal))
          number = model.AddSession(session, title);
        ++(number == 0 ? source.m_duplicateCount : source.m_sessionCount);
      } else if (number != 0) {
        model.AddSessionPart(number, session);
      }
      if (number != 0 && csv)
        csv->WriteSession(number, title, session);
    }
    source.m_lineCount = reader.LineCount();
    source.m_defectCount = reader.DefectCount();
    source.m_defects = reader.Defects();
    source.m_readError = reader.ReadError();
    if (source.m_readError) {
      err << kProgram << "cannot read " << path << ": a read error after line "
          << source.m_lineCount << "\n";
      return kReportFailed;
    }
    err << kProgram << path << ": " << source.m_lineCount
        << (source.m_lineCount == 1 ? " line, " : " lines, ") << source.m_sessionCount
        << (source.m_sessionCount == 1 ? " session" : " sessions");
    if (source.m_duplicateCount > 0)
      err << ", " << source.m_duplicateCount << " counted from another copy";
    if (source.m_defectCount > 0) {
      err << ", " << source.m_defectCount << " unreadable line"
          << (source.m_defectCount == 1 ? "" : "s") << " (first at line "
          << source.m_defects.front().m_nLine << ")";
    }
    err << "\n";
  }
  model.Finish();
  // Checked after all logs so the error can list every title met. It exits with the usage status
  // before any page is opened.
  if (options.m_oneCadet && !cadet_seen) {
    // Nothing written: a page about nobody would pass for a cadet who never trained.
    err << kProgram << "no session of a cadet named '" << options.m_cadet << "'";
    if (cadets_seen.empty()) {
      err << "; the logs name no cadet\n";
    } else {
      err << "; the logs name:\n";
      for (const std::string& name : cadets_seen)
        err << "  " << name << "\n";
    }
    return kReportExitUsage;
  }

  StagedFile report;
  if (!report.Open(options.m_report, &error)) {
    err << kProgram << error << "\n";
    return kReportFailed;
  }
  report.Stream() << RenderHtmlReport(model);
  // The CSV is committed before the page. When the CSV commit fails, the page is not committed.
  if ((csv && !csv_file.Commit(&error)) || !report.Commit(&error)) {
    err << kProgram << error << "\n";
    return kReportFailed;
  }
  // Standard output gets only the page's path. A missing log still yields a page, but with a
  // distinct exit status.
  out << options.m_report << "\n";
  return input_missing ? kReportInputMissing : kReportOk;
}

}  // namespace qz
