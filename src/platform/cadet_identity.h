#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/record_folder.h"
#include "platform/settings_store.h"

namespace qz {

// The section every value of a cadet's record is stored under: the game's version text.
inline constexpr char kVersionText[] = "1.01";

// The stored values that tell cadets apart, and their first-run values.
inline constexpr char kCadetNameValue[] = "CadetName";
inline constexpr char kBirthDayValue[] = "BDateDay";
inline constexpr char kBirthMonthValue[] = "BDateMonth";
inline constexpr char kBirthYearValue[] = "BDateYear";
inline constexpr int kDefaultBirthDay = 25;
inline constexpr int kDefaultBirthMonth = 11;
inline constexpr int kDefaultBirthYear = 1994;

// Who a cadet's record says it is: what the chooser and the progress report tell cadets apart
// by.
struct CadetIdentity {
  std::string m_name;  // control characters as blanks
  int m_birthDay = kDefaultBirthDay;
  int m_birthMonth = kDefaultBirthMonth;  // 1 = January
  int m_birthYear = kDefaultBirthYear;
};

// One cadet's record file in the records' folder.
struct CadetRecordFile {
  std::string m_file;
  int m_number = 0;  // 1 for the first cadet's file
};

// The cadets' record files in the folder (see cadet_files.h), the first cadet's first, then by
// number: the order the chooser shows them in.
std::vector<CadetRecordFile> ListCadetFiles(RecordFolder& folder, std::string_view app_name);

// The identity a record's store holds; the first-run values where it holds none.
CadetIdentity ReadCadetIdentity(SettingsStore& store);

// The identities of every cadet in the folder, in the chooser's order; a record that leads to
// no file has the first-run values, as the chooser shows it. Changes nothing on disk.
std::vector<CadetIdentity> ReadCadetIdentities(RecordFolder& folder, std::string_view app_name);

// The name the chooser shows a cadet under: its name, "Player" while it has none; followed by
// its birth date (" (02.03.2016)") when another of `cadets` is shown under the same name.
std::string CadetLabel(std::span<const CadetIdentity> cadets, std::size_t index);

}  // namespace qz
