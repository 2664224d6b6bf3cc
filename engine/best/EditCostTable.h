// Letter-pair costs of SuggestBest's edit walk, built from the data of EditCosts,
// KeyboardLayout and LanguageCosts.
#pragma once

#include <cstdint>

#include "best/LanguageCosts.h"

namespace lexmoor {

// Cost of typing letter code Typed where letter code Meant belongs (English); 0 when equal.
int SubstituteCost(uint8_t Meant, uint8_t Typed);
// SubstituteCost(Meant, Typed) in the language of each of the 64 letter codes Meant.
const int16_t* SubstituteCostsOf(uint8_t Typed, const CLanguageCosts& Language = EnglishCosts());
bool IsVowelCode(uint8_t Code);

}  // namespace lexmoor
