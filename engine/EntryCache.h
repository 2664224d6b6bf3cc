// Direct-mapped cache of 8-entry blocks for one main-dictionary section.
#pragma once

#include <cstdint>
#include <vector>

struct EntryCache {
  // Enough blocks for a full section of 65,535 entries; with 1024 the lookups of a large
  // dictionary spent most of their time re-reading evicted blocks.
  static constexpr int kSlots = 8192;
  static constexpr int kBlockBytes = 24;

  // A section smaller than the full table gets fewer slots (a power of two), so that a file
  // of many tiny damaged sections cannot demand memory out of proportion to its size.
  explicit EntryCache(int64_t entries);

  int SlotOf(int32_t key) const { return static_cast<int>((key / 8) & (slots - 1)); }

  int slots;
  std::vector<int32_t> keys;
  std::vector<unsigned char> buffers;
};
