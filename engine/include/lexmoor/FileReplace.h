// Replacing a whole file so that a crash or a full disk leaves either the old file or the new.
#pragma once

#include <string>
#include <string_view>

namespace lexmoor {

// Writes Bytes beside Path under a temporary name, syncs it, renames it over Path and syncs the
// folder. An existing file's permissions carry over, and its owner and group where the system
// allows; a new file gets NewMode less the umask. When BackupPath is given, the old file is
// linked there (replacing an older backup) only once the new text is whole. False with Error
// set to the reason; the old file, and any older backup, then stay as they were, and no
// temporary file is left behind.
bool ReplaceFile(const std::string& Path, std::string_view Bytes, std::string& Error,
                 const std::string& BackupPath = {}, unsigned NewMode = 0644);

}  // namespace lexmoor
