// Phoneme strings of candidate texts, kept from one sound-alike request to the next: a text's
// phoneme string never changes, and requests reach the same dictionary words again and again.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "lexmoor/Engine.h"

namespace lexmoor {

struct CPhonemeCache {
  // Direct-mapped by a hash of the text; 64 bytes a slot, 4 MB in all.
  static constexpr int kSlots = 1 << 16;
  static constexpr int kTextLength = 30;
  // A slot a cache line, so that a look-up touches one line.
  struct alignas(64) Slot {
    uint8_t TextLength = 0xFF;  // 0xFF: empty
    uint8_t Length = 0;
    char Text[kTextLength];
    char Phonemes[kTextLength];
  };
  std::vector<Slot> Slots = std::vector<Slot>(kSlots);
};

// WordToPhonemes(Text) cut to 30 characters, Text being at most 30 characters. The view lasts
// until the next call; the engine's cache is made at the first call.
std::string_view CachedPhonemes(CEngine* Engine, std::string_view Text);

}  // namespace lexmoor
