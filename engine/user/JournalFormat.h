// The bytes of a user dictionary's rollback journal (see UserJournal.h). Version 2 says,
// beside the file's identity and the stretches to put back, what the change writes there, the
// file's length before and after it and a checksum of every byte it leaves alone: a file a
// change was cut short in holds, byte for byte, the old or the new, and one that does not (a
// backup copied over it keeps the inode) is never given the journal's bytes. Version 1
// journals, which say only the identity, are still read.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "user/UserTree.h"

namespace lexmoor {

struct JournalStretch {
  uint64_t Offset = 0;
  FileBytes Bytes;     // what the file held there before the change
  FileBytes NewBytes;  // what the change writes there (version 2)
  uint64_t Extent() const { return Offset + std::max(Bytes.size(), NewBytes.size()); }
};

struct Journal {
  int Version = 2;
  uint64_t Device = 0;
  uint64_t Inode = 0;
  uint64_t Length = 0;                    // before the change
  uint64_t NewLength = 0;                 // after it (version 2)
  uint64_t Kept = 0;                      // KeptChecksum of the file (version 2)
  std::vector<JournalStretch> Stretches;  // in order of offset, apart, within the lengths
};

FileBytes EncodeJournal(const Journal& J);
// False for anything but a complete journal: a cut-short one was never acted on.
bool DecodeJournal(const FileBytes& In, Journal& J);

// A checksum of the bytes of File below the shorter of the two lengths that no stretch
// covers: the same before, during and after the change. Zero when File is shorter.
uint64_t KeptChecksum(const FileBytes& File, const Journal& J);

// Whether the file, whose bytes are Now, can be what the change J describes left: its length
// between the two, its untouched bytes as they were, and each byte of a stretch the old one or
// the new. (Version 1: always.)
bool FitsJournal(const FileBytes& Now, const Journal& J);

// The file as it was before the change, from what it holds now.
FileBytes RolledBack(FileBytes Now, const Journal& J);

}  // namespace lexmoor
