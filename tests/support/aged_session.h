#pragma once

#include <cstdint>
#include <string>

#include "records/log_reader.h"

namespace qz::test {

// A session header of `name` read back from the log, the game started at `when` (calendar
// seconds, local time) by a cadet born on day.month.year: the age as the game counts it.
LogSession AgedSession(const std::string& name, std::int64_t when, int day, int month, int year);

}  // namespace qz::test
