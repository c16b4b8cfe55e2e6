#include "report/household_records.h"

#include <filesystem>

#include "platform/posix/ini_settings_store.h"
#include "platform/posix/posix_record_folder.h"

namespace qz {
namespace {

// The game's executable name, which names its settings file.
constexpr char kGameName[] = "quizendo";

}  // namespace

std::vector<CadetIdentity> HouseholdRecords() {
  const std::filesystem::path first = IniSettingsStore::DefaultPath(kGameName);
  PosixRecordFolder folder(first.parent_path().string());
  return ReadCadetIdentities(folder, kGameName);
}

}  // namespace qz
