#include "profile/cadet_roster.h"

#include <algorithm>
#include <memory>

#include "platform/cadet_files.h"
#include "platform/cadet_identity.h"

namespace qz {
namespace {

// Numbers tried past the last one before giving up: other copies may be adding at once.
constexpr int kCreateAttempts = 100;
constexpr int kRemoveAttempts = 1000;

}  // namespace

CadetRoster::CadetRoster(RecordFolder& folder, std::string app_name)
    : m_folder(folder), m_strAppName(std::move(app_name)) {}

void CadetRoster::Read() {
  m_cadets.clear();
  for (const CadetRecordFile& file : ListCadetFiles(m_folder, m_strAppName)) {
    CadetRecord record;
    record.m_strFile = file.m_file;
    record.m_nNumber = file.m_number;
    if (!m_folder.Exists(file.m_file)) {
      // A link to nothing: the record is somewhere that is not there now (a disk not
      // mounted); a new record made in its place would be lost when it comes back.
      record.m_strProblem = m_folder.PathOf(file.m_file) + " leads to no file";
    } else {
      std::unique_ptr<SettingsStore> store = m_folder.OpenSettings(file.m_file);
      LoadSettings(*store, record.m_settings);
      record.m_strProblem = store->LoadProblem();
    }
    m_cadets.push_back(std::move(record));
  }
}

std::string CadetRoster::Label(std::size_t index) const {
  std::vector<CadetIdentity> identities;
  identities.reserve(m_cadets.size());
  for (const CadetRecord& record : m_cadets) {
    const TrainingSettings& s = record.m_settings;
    identities.push_back({s.m_strCadetName, s.m_nBDateDay, s.m_nBDateMonth, s.m_nBDateYear});
  }
  return CadetLabel(identities, index);
}

std::vector<std::size_t> CadetRoster::Find(std::string_view name) const {
  std::vector<std::size_t> found;
  for (std::size_t i = 0; i < m_cadets.size(); ++i) {
    if (Label(i) == name || m_cadets[i].m_settings.m_strCadetName == name)
      found.push_back(i);
  }
  return found;
}

std::optional<std::string> CadetRoster::AddCadet(std::string* error) {
  const std::vector<std::string> names = m_folder.List();
  int last = 0;
  bool first_taken = false;
  for (const std::string& name : names) {
    const std::optional<int> number = CadetNumberOf(m_strAppName, name);
    if (number) {
      last = std::max(last, *number);
      first_taken = first_taken || *number == kFirstCadetNumber;
    }
  }
  int number = first_taken ? std::max(last + 1, 2) : kFirstCadetNumber;
  for (int attempt = 0; attempt < kCreateAttempts && number <= kMaxCadetNumber; ++attempt) {
    const std::string name = CadetFileName(m_strAppName, number);
    if (m_folder.CreateNew(name, error))
      return name;
    // Taken meanwhile by another copy, or not makeable: the next number tells which.
    number = number == kFirstCadetNumber ? std::max(last + 1, 2) : number + 1;
  }
  return std::nullopt;
}

std::optional<std::string> CadetRoster::RemoveCadet(std::size_t index, std::string* error) {
  const std::string& file = m_cadets[index].m_strFile;
  const std::vector<std::string> names = m_folder.List();
  for (int attempt = 1; attempt <= kRemoveAttempts; ++attempt) {
    const std::string removed = RemovedFileName(file, attempt);
    if (std::find(names.begin(), names.end(), removed) != names.end())
      continue;
    if (m_folder.RenameNoReplace(file, removed, error))
      return removed;
    if (m_folder.List() == names)
      return std::nullopt;  // nothing else changed: the rename itself cannot be done
  }
  return std::nullopt;
}

}  // namespace qz
