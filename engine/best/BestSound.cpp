#include "best/BestSound.h"

#include "sound/LetterToSound.h"
#include "sound/PhonemeCache.h"

namespace lexmoor {

std::string SoundOf(const std::string& Word) {
  return WordToPhonemes(Word);
}

bool SoundsAs(CEngine* Engine, const std::string& Text, const std::string& Sound) {
  constexpr size_t kKept = CPhonemeCache::kTextLength;
  if (Text.size() > kKept) return SoundOf(Text) == Sound;
  std::string_view cut = CachedPhonemes(Engine, Text, CPhonemeCache::Room::Small);
  // The cache keeps a sound whole only when it is shorter than its cut.
  if (cut.size() < kKept) return cut == Sound;
  return std::string_view(Sound).substr(0, kKept) == cut && SoundOf(Text) == Sound;
}

}  // namespace lexmoor
