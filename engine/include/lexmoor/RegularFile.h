// Opening a file that must be a regular one (a dictionary, a word list, a text to rewrite)
// without ever waiting on a FIFO or a device named in its place.
#pragma once

#include <string>

namespace lexmoor {

// The descriptor of path opened with flags (close-on-exec is added), above the standard
// descriptors; -1 with errno set and Error = "cannot open: REASON" when it cannot be opened
// or is not a regular file (errno EINVAL, REASON "not a regular file"). A FIFO or a device is
// refused before it is opened.
int OpenRegularFile(const std::string& Path, int Flags, std::string& Error);

// The whole of a regular file. False with Error set ("cannot open: ...", "cannot read: ...").
bool ReadRegularFile(const std::string& Path, std::string& Bytes, std::string& Error);

}  // namespace lexmoor
