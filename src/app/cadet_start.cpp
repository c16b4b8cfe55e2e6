/*
 * Settles which cadet record a run plays, and carries out the list and remove commands. Each path
 * reads the roster first, then looks a cadet up by name through FindOne, which prints the roster
 * when there is no match or more than one. A roster index becomes a settings path through the
 * record folder. Removal holds a single-instance claim on the cadet's settings path across the
 * question and the rename, so no other copy plays that record meanwhile. The command functions
 * build their own folder in the directory that holds the default settings file.
 */
#include "app/cadet_start.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "app/single_instance.h"
#include "platform/cadet_files.h"
#include "platform/posix/ini_settings_store.h"
#include "platform/posix/posix_record_folder.h"

namespace qz {
namespace {

// Prints each cadet's label in roster order after FindOne fails, so the user sees which names
// exist; an empty roster gets a sentence instead of a bare heading.
void SayCadets(const CadetRoster& roster, std::FILE* err) {
  if (roster.Cadets().empty()) {
    std::fputs("There are no cadets yet.\n", err);
    return;
  }
  std::fputs("The cadets are:\n", err);
  for (std::size_t i = 0; i < roster.Cadets().size(); ++i)
    std::fprintf(err, "  %s\n", roster.Label(i).c_str());
}

// The one cadet `name` names; none, with the reason and the cadets' names on `err`.
std::optional<std::size_t> FindOne(const CadetRoster& roster, const std::string& name,
                                   const std::string& app_name, std::FILE* err) {
  // Find can return several indices when cadets share a name; only exactly one match is accepted,
  // so an ambiguous name is refused rather than resolved to the first.
  const std::vector<std::size_t> found = roster.Find(name);
  if (found.size() == 1)
    return found[0];
  if (found.empty()) {
    std::fprintf(err, "%s: no cadet is named '%s'.\n", app_name.c_str(), name.c_str());
  } else {
    std::fprintf(err, "%s: %zu cadets are named '%s'; give the birth date as well.\n",
                 app_name.c_str(), found.size(), name.c_str());
  }
  SayCadets(roster, err);
  return std::nullopt;
}

// parent_path drops the file name, so a default path of a/b/settings.ini gives the folder a/b.
std::string RecordsFolderOf(const std::string& app_name) {
  return std::filesystem::path(IniSettingsStore::DefaultPath(app_name)).parent_path().string();
}

// Reads the answer up to the first line end and lowercases it, so "Y\n", "yes" and "YES" accept,
// while "ye", " yes" or an empty line decline.
bool IsYes(const char* answer) {
  std::string word;
  for (const char* c = answer; *c != '\0' && *c != '\n' && *c != '\r'; ++c)
    word += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
  return word == "y" || word == "yes";
}

}  // namespace

CadetStart StartOf(const CadetRoster& roster, RecordFolder& folder, std::size_t index) {
  const CadetRecord& record = roster.Cadets()[index];
  CadetStart start;
  start.m_strSettingsPath = folder.PathOf(record.m_strFile);
  // The store itself tells what else is wrong (unreadable, too large) when the game reads it.
  if (!folder.Exists(record.m_strFile))
    start.m_strRefusal = record.m_strProblem;
  return start;
}

CadetStart ResolveNamedCadet(CadetRoster& roster, RecordFolder& folder, const CommandLine& line,
                             const std::string& app_name, std::FILE* err) {
  roster.Read();
  if (line.m_cadetChoice == CadetChoice::kNamed) {
    const std::optional<std::size_t> index = FindOne(roster, line.m_strCadetName, app_name, err);
    // An empty path with kExitUsage ends the run at once; FindOne has already printed why.
    if (!index)
      return CadetStart{"", "", kExitUsage};
    return StartOf(roster, folder, *index);
  }
  // One cadet or none: the game as a one-child household knows it, on that one file.
  if (roster.Cadets().size() == 1)
    return CadetStart{folder.PathOf(roster.Cadets()[0].m_strFile), "", -1};
  // Two or more cadets and no name: a default CadetStart, with an empty path and status -1, tells
  // the caller the player must choose.
  if (roster.Cadets().size() > 1)
    return CadetStart{};
  // No cadet yet: the first cadet's settings file, where a one-child household keeps it.
  return CadetStart{folder.PathOf(CadetFileName(app_name, kFirstCadetNumber)), "", -1};
}

CadetStart StartNewCadet(CadetRoster& roster, RecordFolder& folder, std::string* error) {
  const std::optional<std::string> file = roster.AddCadet(error);
  // A failed AddCadet ends the run with status 1; the reason is left in *error for the caller to
  // show.
  if (!file)
    return CadetStart{"", "", 1};
  return CadetStart{folder.PathOf(*file), "", -1};
}

int RemoveCadetCommand(const std::string& app_name, const std::string& name, std::FILE* in,
                       std::FILE* out, std::FILE* err) {
  PosixRecordFolder folder(RecordsFolderOf(app_name));
  CadetRoster roster(folder, app_name);
  roster.Read();
  const std::optional<std::size_t> index = FindOne(roster, name, app_name, err);
  if (!index)
    return kExitUsage;
  const std::string label = roster.Label(*index);
  const std::string path = folder.PathOf(roster.Cadets()[*index].m_strFile);
  // Held until the rename is done: a copy playing this cadet would save its record anew.
  const SingleInstance claim = ClaimSingleInstance(app_name, path);
  // A non-empty refusal means another copy holds the claim on this path; nothing has been asked
  // yet, so nothing changes.
  if (!claim.m_strRefusal.empty()) {
    std::fprintf(err, "%s: %s is playing now; leave that game first. Nothing was removed.\n",
                 app_name.c_str(), label.c_str());
    return 1;
  }
  std::fprintf(out,
               "Remove the cadet %s? The record (%s) is kept in a file named as removed, and the "
               "sessions stay in the log. [y/N] ",
               label.c_str(), path.c_str());
  // The prompt has no line end, so it is flushed before fgets blocks, or the question could stay
  // buffered unseen.
  std::fflush(out);
  char answer[64] = {};
  // End of input or a read error counts as no, as does anything IsYes rejects; fgets reads at most
  // 63 characters, so a longer answer is judged on those.
  if (std::fgets(answer, sizeof answer, in) == nullptr || !IsYes(answer)) {
    std::fputs("Nothing was removed.\n", out);
    return 1;
  }
  std::string error;
  // RemoveCadet renames the record and yields the new file name, which is shown below as a full
  // path.
  const std::optional<std::string> removed = roster.RemoveCadet(*index, &error);
  if (!removed) {
    std::fprintf(err, "%s: cannot remove %s: %s\n", app_name.c_str(), label.c_str(), error.c_str());
    return 1;
  }
  std::fprintf(out, "Removed %s; the record is kept in %s.\n", label.c_str(),
               folder.PathOf(*removed).c_str());
  return 0;
}

int ListCadetsCommand(const std::string& app_name, std::FILE* out, std::FILE* err) {
  PosixRecordFolder folder(RecordsFolderOf(app_name));
  CadetRoster roster(folder, app_name);
  roster.Read();
  // errno is cleared so a failure from fprintf or fflush is not confused with one left from
  // earlier calls; with none set the message says "write failed".
  errno = 0;
  bool written = true;
  // Writing stops at the first failed line; when all lines went out, the flush confirms the
  // buffered output reached the stream.
  for (std::size_t i = 0; i < roster.Cadets().size() && written; ++i)
    written = std::fprintf(out, "%s\n", roster.Label(i).c_str()) >= 0;
  if (written && std::fflush(out) == 0)
    return 0;
  const int error = errno;
  std::fprintf(err, "%s: cannot write to standard output: %s\n", app_name.c_str(),
               error != 0 ? std::strerror(error) : "write failed");
  return 1;
}

}  // namespace qz
