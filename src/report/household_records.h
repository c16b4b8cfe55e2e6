#pragma once

#include <vector>

#include "platform/cadet_identity.h"

namespace qz {

// The cadets whose records the game keeps for this user, where the report can read them: the
// settings file and the cadet files beside it. None where there are none, or where the game
// keeps one cadet per account (Windows).
std::vector<CadetIdentity> HouseholdRecords();

}  // namespace qz
