// Costs of the typing errors that SuggestBest ranks by, in hundredths of a plain edit.
#pragma once

#include <cstdint>

namespace lexmoor {

struct CEditCosts {
  int16_t Substitute;       // any other letter for a letter
  int16_t VowelForVowel;    // A E I O U Y for one another
  int16_t AdjacentKey;      // a key next to the intended one
  int16_t Confusable;       // letters that often stand for the same sound (C/K, S/Z ...)
  int16_t Insert;           // an extra letter typed
  int16_t Delete;           // a letter left out
  int16_t DoubledLetter;    // a letter typed twice
  int16_t UndoubledLetter;  // a double letter typed once
  int16_t Swap;             // two neighbouring letters exchanged
  int16_t FirstLetter;      // added when an edit touches the first letter
  int16_t SecondLetter;     // added when an edit touches the second letter
  int16_t SoundAlike;       // the whole word spelled as it sounds
  int16_t Budget;           // the dearest edit path still offered for a short word
  int16_t LongWordFrom;     // words longer than this many letters may take more edits:
  int16_t LongWordBudget;   // this much more budget for every further letter
};

// Known when compiling, so that the edit walk's tests fold into its code.
inline constexpr CEditCosts kEditCosts = {
    .Substitute = 100,
    .VowelForVowel = 80,
    .AdjacentKey = 70,
    .Confusable = 65,
    .Insert = 100,
    .Delete = 60,
    .DoubledLetter = 40,
    .UndoubledLetter = 40,
    .Swap = 60,
    .FirstLetter = 100,
    .SecondLetter = 0,
    .SoundAlike = 50,
    .Budget = 200,
    .LongWordFrom = 8,
    .LongWordBudget = 20,
};

// Added to a word's cost by its commonness level (0 the most common).
constexpr int kLevelCount = 4;
extern const int16_t kLevelCost[kLevelCount];

// Spellings of one sound that are written for one another: the intended spelling, the typed
// one (each one or two capitals) and the cost. Either may stand for the other.
struct CSoundSpelling {
  const char* Meant;
  const char* Typed;
  int16_t Cost;
};
extern const CSoundSpelling kSoundSpellings[];
extern const int kSoundSpellingCount;

// Pairs of capitals that often stand for one another, as two-letter texts.
extern const char* const kConfusablePairs[];
extern const int kConfusablePairCount;

}  // namespace lexmoor
