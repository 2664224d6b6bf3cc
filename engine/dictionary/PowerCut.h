// For tests only, behind FaultMode::PowerCut: what a power cut would take back. The file
// layer reports each changing operation here before it acts (only while a power cut is
// armed); a sync makes what it covers stay. CutPower (FileFaults.h) then puts back every file's
// bytes as of its last sync and undoes every folder entry made, renamed or removed since the
// folder's last sync, as a disk that kept only what was synced would.
#pragma once

#include <string>

#include "dictionary/FileFaults.h"

namespace lexmoor::powercut {

void Arm();
// Stops recording and lets go of what was kept (descriptors, kept names).
void Disarm();

// A write or truncation of the open file fd is about to happen.
void BeforeDataChange(int fd);
void AfterFileSync(int fd);
// path is about to be created (an existing file there is about to be cut to nothing).
void BeforeCreate(const std::string& path);
// A new file got the name path (mkstemp's).
void AfterCreate(const std::string& path);
void BeforeRename(const std::string& from, const std::string& to);
void BeforeRemove(const std::string& path);
void AfterFolderSync(const std::string& folder);

// Puts back what lost covers; false when the file system refused.
bool Restore(Unsynced lost);

}  // namespace lexmoor::powercut
