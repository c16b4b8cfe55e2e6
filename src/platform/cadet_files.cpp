/*
 * Converts between cadet numbers and the record file names in the records' folder, and names the
 * file a removed record is renamed to. CadetNumberOf accepts exactly the spellings CadetFileName
 * makes, so each number maps to one file name and back.
 */
#include "platform/cadet_files.h"

#include <charconv>

namespace qz {
namespace {

constexpr std::string_view kExtension = ".ini";
constexpr std::string_view kCadetInfix = ".cadet-";
constexpr std::string_view kRemovedInfix = ".removed-";

}  // namespace

std::string CadetFileName(std::string_view app_name, int number) {
  std::string name(app_name);
  // Number 1 has no infix. For example, app "q" gives "q.ini" for 1 and "q.cadet-3.ini" for 3.
  if (number != kFirstCadetNumber)
    name += std::string(kCadetInfix) + std::to_string(number);
  return name + std::string(kExtension);
}

std::optional<int> CadetNumberOf(std::string_view app_name, std::string_view file_name) {
  if (!file_name.starts_with(app_name) || !file_name.ends_with(kExtension))
    return std::nullopt;
  std::string_view middle = file_name.substr(app_name.size());
  middle.remove_suffix(kExtension.size());
  if (middle.empty())
    return kFirstCadetNumber;
  if (!middle.starts_with(kCadetInfix))
    return std::nullopt;
  const std::string_view digits = middle.substr(kCadetInfix.size());
  // One spelling for each number: a name with leading zeros would be a second file for it.
  if (digits.empty() || digits.size() > 5 || digits[0] == '0')
    return std::nullopt;
  int number = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // The end check rejects any trailing text, so "q.cadet-3.removed-2.ini" is not taken as a cadet.
  // The number < 2 check rejects "q.cadet-1.ini", a second spelling of cadet 1, and signed values
  // such as "-5".
  if (ec != std::errc() || end != digits.data() + digits.size() || number < 2 ||
      number > kMaxCadetNumber)
    return std::nullopt;
  return number;
}

std::string RemovedFileName(std::string_view cadet_file_name, int attempt) {
  std::string_view stem = cadet_file_name;
  // The extension is taken off when present and put back after the infix. For example,
  // "q.cadet-3.ini" with attempt 2 becomes "q.cadet-3.removed-2.ini".
  if (stem.ends_with(kExtension))
    stem.remove_suffix(kExtension.size());
  return std::string(stem) + std::string(kRemovedInfix) + std::to_string(attempt) +
         std::string(kExtension);
}

}  // namespace qz
