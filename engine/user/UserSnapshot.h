// User-dictionary entries as one suggestion request sees them. A request reads the same
// entries of a user dictionary over and over (every pass, every lookup of a two-word
// reading), and nothing changes the file while it runs; between requests another handle or
// process may extend it, so what was read is never used by the next request.
#pragma once

#include <cstdint>
#include <vector>

#include "lexmoor/Engine.h"

namespace lexmoor {

struct CUserSnapshot {
  // Entries read at a time: a node scan and the nodes below it mostly lie close together.
  static constexpr int kBlockEntries = 64;
  static constexpr int kBlockBytes = kBlockEntries * 3;
  std::vector<uint32_t> Stamp;  // per block: the request that read it
  std::vector<uint8_t> Bytes;   // per block: bytes the read returned
  std::vector<unsigned char> Buffers;
};

// While it lives, user-dictionary entries are read through the snapshot and LookupWord does
// not read the headers again (the request read them when it started).
class RequestScope {
 public:
  explicit RequestScope(CEngine* Engine);
  ~RequestScope();
  RequestScope(const RequestScope&) = delete;
  RequestScope& operator=(const RequestScope&) = delete;

 private:
  CEngine* engine_;
};

// Entry i of a user-dictionary section during a request; false when the file holds no
// complete entry there.
bool ReadSnapshotEntry(CEngine* Engine, CBlock* Block, int32_t i, CEntry& Entry);

}  // namespace lexmoor
