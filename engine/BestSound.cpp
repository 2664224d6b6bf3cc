#include "BestSound.h"

// The letter-to-sound rules are not here yet: no word has a known sound.
std::string SoundOf(const std::string&) {
  return {};
}
