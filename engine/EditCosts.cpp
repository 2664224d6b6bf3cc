/*
 * Sets the weights for turning one word into another: plain edits cost 100, likelier slips such as
 * swapped or doubled letters cost less.
 */
#include "EditCosts.h"

const CEditCosts kEditCosts = {
    .Substitute = 100,
    .VowelForVowel = 60,
    .AdjacentKey = 70,
    .Confusable = 65,
    .Insert = 100,
    .Delete = 100,
    .DoubledLetter = 40,
    .UndoubledLetter = 40,
    .Swap = 60,
    .FirstLetter = 100,
    .SecondLetter = 0,
    .SoundAlike = 50,
    .Budget = 200,
    .SoundBudget = 200,
};

const int16_t kLevelCost[kLevelCount] = {0, 30, 70, 110};

const char* const kConfusablePairs[] = {"CK", "CS", "SZ", "GJ", "FV", "QK", "XZ", "IY", "MN", "DT"};
// Derived from the array, so an added pair is counted automatically.
const int kConfusablePairCount = sizeof(kConfusablePairs) / sizeof(kConfusablePairs[0]);
