#include "sound/PhonemeCache.h"

#include <cstring>

#include "sound/LetterToSound.h"

namespace lexmoor {

std::string_view CachedPhonemes(CEngine* Engine, std::string_view Text) {
  if (Text.size() > CPhonemeCache::kTextLength) Text = Text.substr(0, CPhonemeCache::kTextLength);
  if (!Engine->Phonemes) Engine->Phonemes = std::make_unique<CPhonemeCache>();
  CPhonemeCache& cache = *Engine->Phonemes;
  uint32_t hash = 2166136261u;
  for (char c : Text) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  CPhonemeCache::Slot& slot = cache.Slots[hash & (CPhonemeCache::kSlots - 1)];
  size_t n = Text.size();
  if (slot.TextLength == n && std::memcmp(slot.Data, Text.data(), n) == 0)
    return {slot.Data + n, slot.Length};
  char out[CPhonemeCache::kTextLength];
  size_t length = WordToPhonemes(Text, out, CPhonemeCache::kTextLength);
  if (n + length > CPhonemeCache::kTextLength) {
    std::memcpy(cache.Uncached, out, length);
    return {cache.Uncached, length};
  }
  slot.TextLength = static_cast<uint8_t>(n);
  slot.Length = static_cast<uint8_t>(length);
  std::memcpy(slot.Data, Text.data(), n);
  std::memcpy(slot.Data + n, out, length);
  return {slot.Data + n, length};
}

}  // namespace lexmoor
