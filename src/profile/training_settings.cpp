/*
 * Reset, LoadSettings and SaveSettings all walk the one kFields table in its order, so an entry
 * added there is reset, loaded and saved alike. Each entry names a stored value, where it lives (a
 * text member, a number member, or a member of m_stats) and its first-run default. Every value
 * sits in the store's kVersionText section.
 */
#include "profile/training_settings.h"

#include <array>

#include "platform/cadet_name.h"

namespace qz {
namespace {

using T = TrainingSettings;

// A text field's default is the empty string; its number default of 0 is never read.
constexpr SettingField Text(const char* name, std::string T::*field) {
  return {name, field, nullptr, nullptr, "", 0};
}
// The fallback is both the value Reset gives and the value LoadSettings uses when the store has
// none.
constexpr SettingField Number(const char* name, int T::*field, int fallback) {
  return {name, nullptr, field, nullptr, nullptr, fallback};
}
// A statistic's first-run value is the one a fresh RecordStats holds.
constexpr SettingField Stat(const char* name, std::int32_t RecordStats::*field) {
  // Only m_pStat is set, so SettingField::Number reaches the value through settings.m_stats rather
  // than a member of TrainingSettings.
  return {name, nullptr, nullptr, field, nullptr, RecordStats{}.*field};
}

// The names are those of the stored values; the order is the order of loading and saving.
constexpr std::array kFields = {
    Text(kCadetNameValue, &T::m_strCadetName),
    Text("Pass", &T::m_strPass),
    Text("Path", &T::m_strPath),
    Number("OldHiScore", &T::m_nOldHiScore, 0),
    Number("TimeSec", &T::m_nTimeSec, 0),
    Number("NumberOfSessions", &T::m_nNumberOfSessions, 0),
    Stat("HiWrong", &RecordStats::m_nHiWrong),
    Stat("HiRight", &RecordStats::m_nHiRight),
    Stat("LoWrong", &RecordStats::m_nLoWrong),
    Stat("LoRight", &RecordStats::m_nLoRight),
    Stat("CntRight", &RecordStats::m_nCntRight),
    Stat("CntWrong", &RecordStats::m_nCntWrong),
    Stat("TtlRight", &RecordStats::m_nTtlRight),
    Stat("TtlWrong", &RecordStats::m_nTtlWrong),
    Number(kBirthDayValue, &T::m_nBDateDay, kDefaultBirthDay),
    Number(kBirthMonthValue, &T::m_nBDateMonth, kDefaultBirthMonth),
    Number(kBirthYearValue, &T::m_nBDateYear, kDefaultBirthYear),
    Number("GameLevel", &T::m_nGameLevel, 3),
    Number("CustomSettins", &T::m_nCustomSettins, 0),
    Number("AutoSelect", &T::m_nAutoSelect, 1),
    Number("DoAdd", &T::m_nDoAdd, 1),
    Number("DoSub", &T::m_nDoSub, 1),
    Number("DoMul", &T::m_nDoMul, 1),
    Number("DoDiv", &T::m_nDoDiv, 1),
    Number("NoNeg", &T::m_nNoNeg, 1),
    Number("SoundOn", &T::m_nSoundOn, 1),
};

}  // namespace

// The span views the static table itself, so it stays valid for the whole run.
std::span<const SettingField> SettingFields() {
  return kFields;
}

void TrainingSettings::Reset() {
  for (const SettingField& field : kFields) {
    if (field.IsText()) {
      // Text and number fields are told apart only by m_pText; a Stat entry takes the number
      // branch.
      field.Text(*this) = field.m_szDefaultText;
    } else {
      field.Number(*this) = field.m_nDefaultNumber;
    }
  }
}

void LoadSettings(SettingsStore& store, TrainingSettings& settings) {
  for (const SettingField& field : kFields) {
    if (field.IsText()) {
      // GetString and GetInt are handed the field's default, which they give back for a value the
      // store lacks.
      field.Text(settings) = store.GetString(kVersionText, field.m_szName, field.m_szDefaultText);
    } else {
      field.Number(settings) = store.GetInt(kVersionText, field.m_szName, field.m_nDefaultNumber);
    }
  }
  // Only the name is cleaned, after every field is read; all other values are kept as stored.
  settings.m_strCadetName = CleanCadetName(settings.m_strCadetName);
}

bool SaveSettings(SettingsStore& store, const TrainingSettings& settings, std::string* error) {
  for (const SettingField& field : kFields) {
    if (field.IsText()) {
      store.WriteString(kVersionText, field.m_szName, field.Text(settings));
    } else {
      store.WriteInt(kVersionText, field.m_szName, field.Number(settings));
    }
  }
  // Every field has been written before the save, so the result reported is Save's alone.
  return store.Save(error);
}

}  // namespace qz
