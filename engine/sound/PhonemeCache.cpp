#include "sound/PhonemeCache.h"

#include <cstring>

#include "sound/LetterToSound.h"

namespace lexmoor {

namespace {

uint64_t Load8(const char* p) {
  uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
}

// Eight characters at a time: a cache hit costs little more than the hash.
uint64_t HashOf(std::string_view Text) {
  size_t n = Text.size(), k = 0;
  uint64_t h = n;
  for (; k + 8 <= n; k += 8) h = (h ^ Load8(Text.data() + k)) * 0x9E3779B97F4A7C15u;
  uint64_t tail = 0;
  for (size_t i = k; i < n; ++i)
    tail |= uint64_t{static_cast<unsigned char>(Text[i])} << (8 * (i - k));
  h = (h ^ tail) * 0x9E3779B97F4A7C15u;
  return h ^ (h >> 29);
}

bool Holds(const CPhonemeCache::Slot& Slot, std::string_view Text) {
  size_t n = Text.size(), k = 0;
  if (Slot.TextLength != n) return false;
  for (; k + 8 <= n; k += 8)
    if (Load8(Slot.Data + k) != Load8(Text.data() + k)) return false;
  for (; k < n; ++k)
    if (Slot.Data[k] != Text[k]) return false;
  return true;
}

}  // namespace

std::string_view CachedPhonemes(CEngine* Engine, std::string_view Text) {
  if (Text.size() > CPhonemeCache::kTextLength) Text = Text.substr(0, CPhonemeCache::kTextLength);
  if (!Engine->Phonemes) Engine->Phonemes = std::make_unique<CPhonemeCache>();
  CPhonemeCache& cache = *Engine->Phonemes;
  uint64_t hash = HashOf(Text);
  CPhonemeCache::Slot* set = &cache.Slots[(hash >> 32) & (CPhonemeCache::kSlots - 2)];
  size_t n = Text.size();
  for (int way = 0; way < 2; ++way)
    if (Holds(set[way], Text)) return {set[way].Data + n, set[way].Length};
  char out[CPhonemeCache::kTextLength];
  size_t length = WordToPhonemes(Text, out, CPhonemeCache::kTextLength);
  if (n + length > CPhonemeCache::kTextLength) {
    std::memcpy(cache.Uncached, out, length);
    return {cache.Uncached, length};
  }
  set[1] = set[0];
  CPhonemeCache::Slot& slot = set[0];
  slot.TextLength = static_cast<uint8_t>(n);
  slot.Length = static_cast<uint8_t>(length);
  std::memcpy(slot.Data, Text.data(), n);
  std::memcpy(slot.Data + n, out, length);
  return {slot.Data + n, length};
}

}  // namespace lexmoor
