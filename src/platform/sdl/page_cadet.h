#pragma once

#include <string>

namespace qz {

// In the browser, tells the page whose record this run plays (the record's file name, see
// cadet_files.h), so that its progress report can show that cadet; nothing elsewhere.
void TellPageCadetRecord(const std::string& file_name);

}  // namespace qz
