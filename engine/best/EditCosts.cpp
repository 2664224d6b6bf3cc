#include "best/EditCosts.h"

namespace lexmoor {

const int16_t kLevelCost[kLevelCount] = {0, 30, 60, 90};

const char* const kConfusablePairs[] = {"CK", "CS", "SZ", "GJ", "FV", "QK", "XZ", "IY", "MN", "DT"};
const int kConfusablePairCount = sizeof(kConfusablePairs) / sizeof(kConfusablePairs[0]);

const CSoundSpelling kSoundSpellings[] = {
    {"PH", "F", 40},  {"GH", "F", 60},  {"CK", "K", 40},  {"CK", "C", 40},  {"QU", "KW", 40},
    {"X", "KS", 50},  {"X", "CS", 50},  {"WR", "R", 50},  {"KN", "N", 50},  {"WH", "W", 40},
    {"SC", "S", 50},  {"CH", "K", 60},  {"EA", "EE", 60}, {"OU", "OW", 60}, {"AI", "AY", 60},
    {"EI", "AY", 70}, {"SH", "CH", 70}, {"TI", "SH", 70}, {"CI", "SH", 70}, {"IGH", "I", 60},
    {"Y", "IE", 60},  {"EW", "OO", 60}, {"OO", "U", 60},  {"AU", "AW", 50}, {"ER", "OR", 60},
};
const int kSoundSpellingCount = sizeof(kSoundSpellings) / sizeof(kSoundSpellings[0]);

}  // namespace lexmoor
