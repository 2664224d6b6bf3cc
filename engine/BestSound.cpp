/*
 * Turns a word into phonemes so words can be compared by sound.
 */
#include "BestSound.h"

#include "LetterToSound.h"

std::string SoundOf(const std::string& Word) {
  return WordToPhonemes(Word);
}
