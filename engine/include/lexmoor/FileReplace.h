// Replacing a whole file so that a crash or a full disk leaves either the old file or the new.
#pragma once

#include <string>
#include <string_view>

namespace lexmoor {

// Writes Bytes beside Path under a temporary name, syncs it, renames it over Path and syncs the
// folder. A link is followed: the file it names is replaced and the link stays. An existing
// file keeps its mode, owner and group; a new file gets NewMode less the umask. When
// BackupPath is given, the old file is linked there (replacing an older backup) only once the
// new text is whole. Refused, as CanReplaceFile says, for a file this process could not write
// in place. False with Error set to the reason; the old file, and any older backup, then stay
// as they were, and no temporary file is left behind. Temporaries that writers which died
// left in the folder (.NAME.lxm-XXXXXX of this user, untouched for ten minutes and locked by
// no process) are removed.
bool ReplaceFile(const std::string& Path, std::string_view Bytes, std::string& Error,
                 const std::string& BackupPath = {}, unsigned NewMode = 0644);

// Whether ReplaceFile may replace Path (following a link), or create it when it is missing:
// false, with Error saying why, for a file that is not a regular one, that this process may
// not write in place (read-only, or another's file it may read only), or that has other hard
// links (a new file would part them).
bool CanReplaceFile(const std::string& Path, std::string& Error);

// Makes SIGINT, SIGTERM and SIGHUP remove the temporaries of replacements still being written
// before the signal takes its course (through the handler that was in place, if any). Once,
// from a program's main thread; a signal being ignored stays ignored.
void RemoveTempFilesOnSignals();

}  // namespace lexmoor
