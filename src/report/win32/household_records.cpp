#include "report/household_records.h"

namespace qz {

// Windows keeps one cadet per account, in the registry: no cadets of one name to tell apart.
std::vector<CadetIdentity> HouseholdRecords() {
  return {};
}

}  // namespace qz
