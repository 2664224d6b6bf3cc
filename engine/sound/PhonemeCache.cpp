#include "sound/PhonemeCache.h"

#include <cstring>

#include "sound/LetterToSound.h"

namespace lexmoor {

std::string_view CachedPhonemes(CEngine* Engine, std::string_view Text) {
  if (Text.size() > CPhonemeCache::kTextLength) Text = Text.substr(0, CPhonemeCache::kTextLength);
  if (!Engine->Phonemes) Engine->Phonemes = std::make_unique<CPhonemeCache>();
  uint32_t hash = 2166136261u;
  for (char c : Text) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  CPhonemeCache::Slot& slot = Engine->Phonemes->Slots[hash & (CPhonemeCache::kSlots - 1)];
  if (slot.TextLength != Text.size() || std::memcmp(slot.Text, Text.data(), Text.size()) != 0) {
    slot.TextLength = static_cast<uint8_t>(Text.size());
    std::memcpy(slot.Text, Text.data(), Text.size());
    slot.Length =
        static_cast<uint8_t>(WordToPhonemes(Text, slot.Phonemes, CPhonemeCache::kTextLength));
  }
  return {slot.Phonemes, slot.Length};
}

}  // namespace lexmoor
