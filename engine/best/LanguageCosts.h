// What SuggestBest's costs know of the language of the main dictionary: its keyboard, the
// letters and spellings its writers put for one another, and whether its accents are cheap.
#pragma once

#include <span>
#include <string>

#include "best/EditCosts.h"

namespace lexmoor {

struct CLanguageCosts {
  const char* Codes;           // the language codes served, blank-separated
  const char* const* KeyRows;  // three rows of capitals (Windows-1252), as KeyboardLayout's
  std::span<const char* const> Confusables;   // pairs of capitals, as kConfusablePairs
  std::span<const CSoundSpelling> Spellings;  // as kSoundSpellings
  bool CheapAccents;  // a letter with another accent or none costs kAccentCost
  bool SoundAlike;    // the letter-to-sound rules (English) may lower a cost
};

constexpr int kLanguageCount = 15;
constexpr int16_t kAccentCost = 30;
// Every language, English first (LanguageCostData.cpp); LanguageCostsFor gives one of these.
extern const CLanguageCosts kLanguages[kLanguageCount];

// The costs of the language a dictionary names ("de_CH", then "de"); English for none or an
// unknown one.
const CLanguageCosts& LanguageCostsFor(const std::string& Code);
const CLanguageCosts& EnglishCosts();

// The letter a capital is written with when its accent is left off (E for \xC9, \xC8, \xCA),
// the capital itself when it has none.
unsigned char BaseLetter(unsigned char Capital);

}  // namespace lexmoor
