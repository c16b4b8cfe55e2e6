/*
 * Reads go through writes made this run before the key itself, so a value written and read again
 * before Save gives the written one. Writes collect in m_pending, one entry per section and name.
 * Save replays those entries against the key. The first read that fails keeps its reason in
 * m_loadProblem, which stops every Save afterwards.
 */
#include "platform/registry_settings_store.h"

#include <algorithm>
#include <utility>

namespace qz {
namespace {

bool SameName(std::string_view a, std::string_view b) {
  // Only A to Z are folded, so non-ASCII bytes must match exactly: "Volume" equals "VOLUME", but a
  // UTF-8 "Ä" does not equal "ä".
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  // With both ends given, names of different lengths compare unequal rather than reading past the
  // shorter one.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

RegistryKey::ReadOutcome RegistrySettingsStore::Look(std::string_view section,
                                                     std::string_view name,
                                                     RegistryKey::Value* value) {
  // Pending entries win even over a stored value of another kind: WriteInt then GetInt returns the
  // new number though the key still holds text.
  for (const Pending& pending : m_pending) {
    if (SameName(pending.m_section, section) && SameName(pending.m_name, name)) {
      *value = pending.m_value;
      return RegistryKey::ReadOutcome::kFound;
    }
  }
  std::string error;
  const RegistryKey::ReadOutcome outcome = m_key.Read(section, name, value, &error);
  // A failed read answers kMissing so the caller takes its fallback; only the first failure's
  // reason is kept.
  if (outcome == RegistryKey::ReadOutcome::kFailed) {
    if (m_loadProblem.empty())
      m_loadProblem = error;
    return RegistryKey::ReadOutcome::kMissing;
  }
  return outcome;
}

std::string RegistrySettingsStore::GetString(std::string_view section, std::string_view name,
                                             std::string_view fallback) {
  RegistryKey::Value value;
  if (Look(section, name, &value) == RegistryKey::ReadOutcome::kFound &&
      value.m_kind == RegistryKey::Value::Kind::kText) {
    return value.m_text;
  }
  return std::string(fallback);
}

int RegistrySettingsStore::GetInt(std::string_view section, std::string_view name, int fallback) {
  RegistryKey::Value value;
  // A pending text asked for as a number also gives the fallback, since the kind is checked after
  // Look.
  if (Look(section, name, &value) == RegistryKey::ReadOutcome::kFound &&
      value.m_kind == RegistryKey::Value::Kind::kNumber) {
    // A DWORD holds the int's bits: -1 is stored as 0xFFFFFFFF and reads back as -1.
    return static_cast<int>(value.m_number);
  }
  return fallback;
}

void RegistrySettingsStore::Put(std::string_view section, std::string_view name,
                                RegistryKey::Value value) {
  for (Pending& pending : m_pending) {
    if (SameName(pending.m_section, section) && SameName(pending.m_name, name)) {
      // A later write replaces the value but keeps the entry's place. WriteInt(a), WriteInt(b),
      // WriteString(a) saves a as text, then b.
      pending.m_value = std::move(value);
      return;
    }
  }
  m_pending.push_back({std::string(section), std::string(name), std::move(value)});
}

void RegistrySettingsStore::WriteString(std::string_view section, std::string_view name,
                                        std::string_view value) {
  Put(section, name, {RegistryKey::Value::Kind::kText, std::string(value), 0});
}

void RegistrySettingsStore::WriteInt(std::string_view section, std::string_view name, int value) {
  Put(section, name, {RegistryKey::Value::Kind::kNumber, {}, static_cast<std::uint32_t>(value)});
}

bool RegistrySettingsStore::Save(std::string* error) {
  if (!m_loadProblem.empty()) {
    *error = m_loadProblem;
    return false;
  }
  for (const Pending& pending : m_pending) {
    std::string why;
    const bool written =
        pending.m_value.m_kind == RegistryKey::Value::Kind::kText
            ? m_key.WriteText(pending.m_section, pending.m_name, pending.m_value.m_text, &why)
            : m_key.WriteNumber(pending.m_section, pending.m_name, pending.m_value.m_number, &why);
    // Writing stops at the first failure. Entries stored before it stay in the key, and m_pending
    // is kept as it is.
    if (!written) {
      *error = why;
      return false;
    }
  }
  return true;
}

}  // namespace qz
