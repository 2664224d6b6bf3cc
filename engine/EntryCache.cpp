/*
 * Sizes the cache by section: the slot count is rounded up to a power of two because SlotOf masks
 * with slots - 1.
 */
#include "EntryCache.h"

#include <algorithm>
#include <bit>

EntryCache::EntryCache(int64_t entries) {
  int64_t blocks = std::clamp<int64_t>(entries / 8 + 2, 1, kSlots);
  slots = static_cast<int>(std::bit_ceil(static_cast<uint64_t>(blocks)));
  table.resize(static_cast<size_t>(slots));
}
