// Phoneme strings of candidate texts, kept from one sound-alike request to the next: a text's
// phoneme string never changes, and requests reach the same dictionary words again and again.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/ZeroedArray.h"
#include "lexmoor/Engine.h"

namespace lexmoor {

struct CPhonemeCache {
  static constexpr int kTextLength = 30;
  static constexpr int kWays = 8;
  // A text and its string side by side, in Size bytes.
  template <int Size>
  struct alignas(32) Slot {
    uint8_t Used;  // the text's length + 1; 0: empty
    uint8_t Length;
    char Data[Size - 2];  // the text, then its string
  };
  // kWays slots a set, the set chosen by a hash of the text. A new text takes a set's first
  // slot and moves the others down one, so a text the walks keep reaching survives a few
  // others of the same set.
  template <int Size>
  struct Table {
    explicit Table(uint32_t sets) : Slots(size_t{kWays} * sets), Sets(sets) {}
    ZeroedArray<Slot<Size>> Slots;
    uint32_t Sets;
  };
  // What a kind of request keeps. The sound-alike walk reaches the same dictionary words
  // request after request: 4 MB. The best kind sounds out only its finds, which seldom come
  // again: 320 KB, which stay in the CPU's own cache where several workers share the rest.
  enum class Room { Small, Large };
  explicit CPhonemeCache(Room Kept);
  Room Kept;
  // Most texts and strings fit 32 bytes; those of long words take 64, in a table of their own
  // (the dictionaries have a few thousand such words).
  Table<32> Short;
  Table<64> Long;
};

// WordToPhonemes(Text) cut to 30 characters, Text being at most 30 characters. The view lasts
// until the next call. The engine's cache is made at the first call, and made anew when a
// request needs more room than it has.
std::string_view CachedPhonemes(CEngine* Engine, std::string_view Text, CPhonemeCache::Room Room);

}  // namespace lexmoor
