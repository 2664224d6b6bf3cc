// Direct-mapped cache of 8-entry blocks for one main-dictionary section.
#pragma once

#include <cstdint>

#include "core/ZeroedArray.h"

#include "dictionary/DictFile.h"
#include "dictionary/Sections.h"
#include "lexmoor/Engine.h"

namespace lexmoor {

struct CEntryCache {
  // Enough blocks for a full section of 65,535 entries; with 1024 the lookups of a large
  // dictionary spent most of their time re-reading evicted blocks.
  static constexpr int kSlots = 8192;
  static constexpr int kBlockBytes = 24;
  // Blocks read at once on a miss: a section's first lookups then cost one read per run of
  // blocks instead of one per block.
  static constexpr int kRunBlocks = 32;

  // A section smaller than the full table gets fewer slots (a power of two), so that a file
  // of many tiny damaged sections cannot demand memory out of proportion to its size.
  explicit CEntryCache(int64_t entries);

  int SlotOf(int32_t key) const { return static_cast<int>((key / 8) & (SlotCount - 1)); }

  // A slot's key (0: empty; no block lies at the file's start) beside its block, so that a
  // lookup touches one cache line.
  struct alignas(32) Slot {
    int32_t Key;
    unsigned char Block[kBlockBytes];
  };

  int SlotCount;
  // The merged index and the section images leave most of it unread.
  ZeroedArray<Slot> Table;
};

// Reads the block at file offset KEY into its slot, and the blocks that follow it into the
// slots still empty.
void FillCache(CBlock* b, int64_t key);

inline CEntry DecodeEntry(const unsigned char* p) {
  return CEntry{static_cast<uint16_t>(p[0] | (p[1] << 8)), p[2]};
}

// The cached block of 8 entries that holds entry i of a main-dictionary section, read from
// the file when its slot holds another block. Inline: node scans call it for every 8 entries.
inline const unsigned char* CachedBlock(CBlock* b, int32_t i) {
  CEntryCache& cache = *b->Cache;
  int64_t key64 = EntryOffset(b, i - (i & 7));
  auto key = static_cast<int32_t>(key64);
  CEntryCache::Slot& slot = cache.Table[static_cast<size_t>(cache.SlotOf(key))];
  if (slot.Key != key) FillCache(b, key64);
  return slot.Block;
}

}  // namespace lexmoor
