#include "suggest/SoundKey.h"

namespace lexmoor {

// Dropping, coding and removing repeats in one sweep: the key keeps the first character and
// the first three distinct codes after it, in order.
CSoundKey SoundKey(std::string_view Text, const CSoundKey* Template) {
  CKeyBuilder b;
  if (Template) b.Key = *Template;
  for (size_t i = 0; i < Text.size() && b.Filled < 4; ++i)
    b.Add(static_cast<unsigned char>(Text[i]));
  return b.Key;
}

}  // namespace lexmoor
