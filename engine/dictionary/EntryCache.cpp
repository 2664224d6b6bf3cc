#include "dictionary/EntryCache.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace lexmoor {

namespace {

int SlotsFor(int64_t entries) {
  int64_t blocks = std::clamp<int64_t>(entries / 8 + 2, 1, CEntryCache::kSlots);
  return static_cast<int>(std::bit_ceil(static_cast<uint64_t>(blocks)));
}

}  // namespace

CEntryCache::CEntryCache(int64_t entries)
    : SlotCount(SlotsFor(entries)), Table(static_cast<size_t>(SlotCount)) {}

void FillCache(CBlock* b, int64_t key) {
  CEntryCache& cache = *b->Cache;
  unsigned char run[CEntryCache::kRunBlocks * CEntryCache::kBlockBytes];
  // Never past the section's entries, whose slots would be keyed by another section's.
  int64_t end = EntryOffset(b, LastEntryOf(b)) + kEntrySize;
  auto want = static_cast<size_t>(
      std::clamp<int64_t>(end - key, CEntryCache::kBlockBytes, int64_t{sizeof run}));
  size_t got = ReadAt(b->FileVar, key, run, want);
  for (int k = 0; k < CEntryCache::kRunBlocks; ++k) {
    size_t at = static_cast<size_t>(k) * CEntryCache::kBlockBytes;
    auto blockKey = static_cast<int32_t>(key + static_cast<int64_t>(at));
    CEntryCache::Slot& slot = cache.Table[static_cast<size_t>(cache.SlotOf(blockKey))];
    if (k > 0 && at + CEntryCache::kBlockBytes > got) break;
    if (k > 0 && slot.Key != 0) continue;  // never evicts what a lookup read
    size_t have = got > at ? std::min<size_t>(got - at, CEntryCache::kBlockBytes) : 0;
    std::memcpy(slot.Block, run + at, have);
    // Of a block the file cuts short, each entry it lacks ends its node: a cut file then
    // reads as what it holds, never as what the slot held before.
    for (size_t e = have / kEntrySize * kEntrySize; e < CEntryCache::kBlockBytes; e += kEntrySize) {
      slot.Block[e] = 0;
      slot.Block[e + 1] = 0;
      slot.Block[e + 2] = kLastOfNode;
    }
    slot.Key = blockKey;
  }
}

}  // namespace lexmoor
