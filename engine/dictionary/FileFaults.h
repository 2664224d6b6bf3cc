// For tests only: makes the dictionary file layer fail, or stop writing as a killed process
// would, once a number of changing operations (writes, syncs, truncations, renames,
// removals) have gone through. Not part of the public headers.
#pragma once

#include <cstdint>

namespace lexmoor {

enum class FaultMode {
  None,
  Fail,   // the next changing operation fails with the given errno; later ones work
  Crash,  // from then on every changing operation does nothing and reports success
};

// Arms the fault after `after` changing operations from now.
void SetFileFaults(FaultMode mode, int64_t after, int error);
void ClearFileFaults();
// Changing operations since SetFileFaults, and whether the fault has struck.
int64_t ChangingOperations();
bool FaultStruck();

}  // namespace lexmoor
