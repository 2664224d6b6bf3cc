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
template <typename S>
bool Holds(const S& Slot, std::string_view Text) {
  size_t n = Text.size();
  if (Slot.Used != n + 1) return false;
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

template <int Size>
CPhonemeCache::Slot<Size>* SetOf(CPhonemeCache::Table<Size>& Table, uint64_t Hash) {
  uint64_t set = ((Hash >> 32) * Table.Sets) >> 32;
  return &Table.Slots[set * CPhonemeCache::kWays];
}

template <typename Slot>
const Slot* Find(Slot* Set, std::string_view Text) {
  for (int way = 0; way < CPhonemeCache::kWays; ++way)
    if (Holds(Set[way], Text)) return &Set[way];
  return nullptr;
}

template <typename Slot>
std::string_view Keep(Slot* Set, std::string_view Text, std::string_view Phonemes) {
  for (int way = CPhonemeCache::kWays - 1; way > 0; --way) Set[way] = Set[way - 1];
  Slot& slot = Set[0];
  size_t n = Text.size();
  slot.Used = static_cast<uint8_t>(n + 1);
  slot.Length = static_cast<uint8_t>(Phonemes.size());
  std::memcpy(slot.Data, Text.data(), n);
  std::memcpy(slot.Data + n, Phonemes.data(), Phonemes.size());
  return {slot.Data + n, Phonemes.size()};
}

}  // namespace

CPhonemeCache::CPhonemeCache(Room Kept)
    : Kept(Kept),
      Short(Kept == Room::Large ? 14336 : 1024),
      Long(Kept == Room::Large ? 1024 : 128) {}

std::string_view CachedPhonemes(CEngine* Engine, std::string_view Text, CPhonemeCache::Room Room) {
  if (Text.size() > CPhonemeCache::kTextLength) Text = Text.substr(0, CPhonemeCache::kTextLength);
  if (!Engine->Phonemes || Engine->Phonemes->Kept < Room)
    Engine->Phonemes = std::make_unique<CPhonemeCache>(Room);
  CPhonemeCache& cache = *Engine->Phonemes;
  uint64_t hash = HashOf(Text);
  size_t n = Text.size();
  auto* shortSet = SetOf(cache.Short, hash);
  if (const auto* slot = Find(shortSet, Text)) return {slot->Data + n, slot->Length};
  auto* longSet = SetOf(cache.Long, hash);
  if (const auto* slot = Find(longSet, Text)) return {slot->Data + n, slot->Length};
  char out[CPhonemeCache::kTextLength];
  std::string_view phonemes(out, WordToPhonemes(Text, out, CPhonemeCache::kTextLength));
  if (n + phonemes.size() <= sizeof shortSet->Data) return Keep(shortSet, Text, phonemes);
  return Keep(longSet, Text, phonemes);
}

}  // namespace lexmoor
