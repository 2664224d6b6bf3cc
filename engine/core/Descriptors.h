// Descriptors the engine opens never take the number of a standard one.
#pragma once

namespace lexmoor {

// fd itself when above 2 (or negative); else a close-on-exec copy above 2, fd closed. -1,
// errno set, when no copy can be made.
int AboveStandardDescriptors(int fd);

}  // namespace lexmoor
