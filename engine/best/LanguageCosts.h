// What SuggestBest's costs know of the language of the main dictionary: its keyboard, the
// letters and spellings its writers put for one another, and whether its accents are cheap.
#pragma once

#include <string>

#include "best/EditCosts.h"

namespace lexmoor {

struct CLanguageCosts {
  const char* Codes;               // the language codes served, blank-separated
  const char* const* KeyRows;      // three rows of capitals (Windows-1252), as KeyboardLayout's
  const char* const* Confusables;  // pairs of capitals, as kConfusablePairs
  int ConfusableCount;
  const CSoundSpelling* Spellings;  // as kSoundSpellings
  int SpellingCount;
  bool CheapAccents;  // a letter with another accent or none costs kAccentCost
  bool SoundAlike;    // the letter-to-sound rules (English) may lower a cost
  int Index;          // 0 .. kLanguageCount - 1, English 0
};

constexpr int kLanguageCount = 15;
constexpr int16_t kAccentCost = 30;

// The costs of the language a dictionary names ("de_CH", then "de"); English for none or an
// unknown one.
const CLanguageCosts& LanguageCostsFor(const std::string& Code);
const CLanguageCosts& EnglishCosts();
const CLanguageCosts& LanguageCostsAt(int Index);

// The letter a capital is written with when its accent is left off (E for \xC9, \xC8, \xCA),
// the capital itself when it has none.
unsigned char BaseLetter(unsigned char Capital);

}  // namespace lexmoor
