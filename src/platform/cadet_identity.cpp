/*
 * Finds the cadet records in a records folder, reads from each the name and birth date that tell
 * cadets apart, and builds the label the chooser shows for each. ListCadetFiles picks out and
 * orders the file names. ReadCadetIdentities reads them in that same order, one identity per file,
 * so index n in both lists is the same cadet. CadetLabel compares a cadet's label against the
 * whole list to decide whether a birth date must be added.
 */
#include "platform/cadet_identity.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "platform/cadet_files.h"
#include "platform/cadet_name.h"
#include "platform/string_printf.h"

namespace qz {
namespace {

constexpr char kNamelessLabel[] = "Player";

// A name that is empty or all blanks after cleaning is shown as "Player".
std::string BaseLabel(const CadetIdentity& cadet) {
  const std::string name = CleanCadetName(cadet.m_name);
  const bool blank = name.find_first_not_of(' ') == std::string::npos;
  return blank ? kNamelessLabel : name;
}

}  // namespace

std::vector<CadetRecordFile> ListCadetFiles(RecordFolder& folder, std::string_view app_name) {
  std::vector<CadetRecordFile> files;
  for (const std::string& name : folder.List()) {
    if (const std::optional<int> number = CadetNumberOf(app_name, name))
      files.push_back({name, *number});
  }
  // Files are sorted by number, so "<app>.ini" (number 1) comes first whatever order the folder
  // lists them in.
  std::sort(files.begin(), files.end(), [](const CadetRecordFile& a, const CadetRecordFile& b) {
    return a.m_number < b.m_number;
  });
  return files;
}

CadetIdentity ReadCadetIdentity(SettingsStore& store) {
  CadetIdentity cadet;
  cadet.m_name = CleanCadetName(store.GetString(kVersionText, kCadetNameValue, ""));
  cadet.m_birthDay = store.GetInt(kVersionText, kBirthDayValue, kDefaultBirthDay);
  cadet.m_birthMonth = store.GetInt(kVersionText, kBirthMonthValue, kDefaultBirthMonth);
  cadet.m_birthYear = store.GetInt(kVersionText, kBirthYearValue, kDefaultBirthYear);
  return cadet;
}

std::vector<CadetIdentity> ReadCadetIdentities(RecordFolder& folder, std::string_view app_name) {
  std::vector<CadetIdentity> cadets;
  for (const CadetRecordFile& file : ListCadetFiles(folder, app_name)) {
    // A listed file that the folder reports as absent still gets an entry with the first-run
    // values, so positions stay matched to ListCadetFiles.
    if (!folder.Exists(file.m_file)) {
      cadets.emplace_back();
      continue;
    }
    const std::unique_ptr<SettingsStore> store = folder.OpenSettings(file.m_file);
    cadets.push_back(ReadCadetIdentity(*store));
  }
  return cadets;
}

std::string CadetLabel(std::span<const CadetIdentity> cadets, std::size_t index) {
  const std::string base = BaseLabel(cadets[index]);
  bool shared = false;
  // A label is shared when any other cadet has the same base label, nameless cadets included,
  // since they all show as "Player".
  for (std::size_t other = 0; other < cadets.size(); ++other)
    shared = shared || (other != index && BaseLabel(cadets[other]) == base);
  if (!shared)
    return base;
  const CadetIdentity& cadet = cadets[index];
  // The date is zero-padded. For example, two cadets named "Ann", one born 2.3.2016, show that one
  // as "Ann (02.03.2016)".
  return base +
         StringPrintf(" (%02d.%02d.%04d)", cadet.m_birthDay, cadet.m_birthMonth, cadet.m_birthYear);
}

}  // namespace qz
