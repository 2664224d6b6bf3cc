// For tests only: makes the dictionary file layer fail, or stop writing as a killed process
// would, once a number of changing operations (writes, syncs, truncations, renames,
// removals) have gone through; or, after such a stop, lose what was never synced, as a
// power cut would. Not part of the public headers.
#pragma once

#include <cstdint>

namespace lexmoor {

enum class FaultMode {
  None,
  Fail,      // the next changing operation fails with the given errno; later ones work
  Crash,     // from then on every changing operation does nothing and reports success
  PowerCut,  // as Crash, and what went through unsynced until then is noted for CutPower
};

// Arms the fault after `after` changing operations from now.
void SetFileFaults(FaultMode mode, int64_t after, int error);
void ClearFileFaults();
// Changing operations since SetFileFaults, and whether the fault has struck.
int64_t ChangingOperations();
bool FaultStruck();

// What a power cut takes back: file bytes written since the file's last fsync, folder
// entries made, renamed or removed since the folder's last fsync, or both. Disks differ in
// which of the two they keep.
enum class Unsynced { DataAndNames, Data, Names };
// After a run under FaultMode::PowerCut: puts the files and folders back to what was synced.
// False when that could not be done. Ends the power-cut mode.
bool CutPower(Unsynced lost);

}  // namespace lexmoor
