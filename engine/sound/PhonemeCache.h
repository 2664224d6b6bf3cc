// Phoneme strings of candidate texts, kept from one sound-alike request to the next: a text's
// phoneme string never changes, and requests reach the same dictionary words again and again.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "lexmoor/Engine.h"

namespace lexmoor {

struct CPhonemeCache {
  // kWays slots a set, the set chosen by a hash of the text; 32 bytes a slot, 4 MB in all.
  // A slot holds a text and its string together when they fit (all but long words); the
  // others are not kept. A new text takes a set's first slot and moves the others down one,
  // so a text the walks keep reaching survives a few others of the same set.
  static constexpr int kWays = 8;
  static constexpr int kSlots = 1 << 17;
  static constexpr int kTextLength = 30;
  struct alignas(32) Slot {
    uint8_t TextLength = 0xFF;  // 0xFF: empty
    uint8_t Length = 0;
    char Data[kTextLength];  // the text, then its string
  };
  std::vector<Slot> Slots = std::vector<Slot>(kSlots);
  char Uncached[kTextLength];  // the string of a text too long to keep
};

// WordToPhonemes(Text) cut to 30 characters, Text being at most 30 characters. The view lasts
// until the next call; the engine's cache is made at the first call.
std::string_view CachedPhonemes(CEngine* Engine, std::string_view Text);

}  // namespace lexmoor
