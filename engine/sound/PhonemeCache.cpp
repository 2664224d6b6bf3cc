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
uint64_t Load4(const char* p) {
  uint32_t w;
  std::memcpy(&w, p, 4);
  return w;
}

// The text read in at most four overlapping words that cover it, handed to Take one by one:
// a cache hit costs a few loads, not a step a character.
template <typename F>
void ForEachWord(const char* p, size_t n, F Take) {
  if (n >= 8) {
    for (size_t k = 0; k + 8 < n; k += 8) Take(Load8(p + k));
    Take(Load8(p + n - 8));
  } else if (n >= 4) {
    Take(Load4(p) | Load4(p + n - 4) << 32);
  } else if (n > 0) {
    auto byte = [p](size_t k) { return uint64_t{static_cast<unsigned char>(p[k])}; };
    Take(byte(0) | byte(n / 2) << 8 | byte(n - 1) << 16);
  }
}

uint64_t HashOf(std::string_view Text) {
  uint64_t h = Text.size();
  ForEachWord(Text.data(), Text.size(), [&h](uint64_t w) { h = (h ^ w) * 0x9E3779B97F4A7C15u; });
  return h ^ (h >> 29);
}

// By the same overlapping words.
bool Holds(const CPhonemeCache::Slot& Slot, std::string_view Text) {
  size_t n = Text.size();
  if (Slot.TextLength != n) return false;
  const char* a = Slot.Data;
  const char* b = Text.data();
  if (n >= 8) {
    for (size_t k = 0; k + 8 < n; k += 8)
      if (Load8(a + k) != Load8(b + k)) return false;
    return Load8(a + n - 8) == Load8(b + n - 8);
  }
  if (n >= 4) return Load4(a) == Load4(b) && Load4(a + n - 4) == Load4(b + n - 4);
  for (size_t k = 0; k < n; ++k)
    if (a[k] != b[k]) return false;
  return true;
}

}  // namespace

std::string_view CachedPhonemes(CEngine* Engine, std::string_view Text) {
  if (Text.size() > CPhonemeCache::kTextLength) Text = Text.substr(0, CPhonemeCache::kTextLength);
  if (!Engine->Phonemes) Engine->Phonemes = std::make_unique<CPhonemeCache>();
  CPhonemeCache& cache = *Engine->Phonemes;
  uint64_t hash = HashOf(Text);
  CPhonemeCache::Slot* set =
      &cache.Slots[(hash >> 32) & (CPhonemeCache::kSlots - CPhonemeCache::kWays)];
  size_t n = Text.size();
  for (int way = 0; way < CPhonemeCache::kWays; ++way)
    if (Holds(set[way], Text)) return {set[way].Data + n, set[way].Length};
  char out[CPhonemeCache::kTextLength];
  size_t length = WordToPhonemes(Text, out, CPhonemeCache::kTextLength);
  if (n + length > CPhonemeCache::kTextLength) {
    std::memcpy(cache.Uncached, out, length);
    return {cache.Uncached, length};
  }
  for (int way = CPhonemeCache::kWays - 1; way > 0; --way) set[way] = set[way - 1];
  CPhonemeCache::Slot& slot = set[0];
  slot.TextLength = static_cast<uint8_t>(n);
  slot.Length = static_cast<uint8_t>(length);
  std::memcpy(slot.Data, Text.data(), n);
  std::memcpy(slot.Data + n, out, length);
  return {slot.Data + n, length};
}

}  // namespace lexmoor
