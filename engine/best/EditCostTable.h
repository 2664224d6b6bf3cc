// Letter-pair costs of SuggestBest's edit walk, built from the data of EditCosts and
// KeyboardLayout.
#pragma once

#include <cstdint>

namespace lexmoor {

// Cost of typing letter code Typed where letter code Meant belongs; 0 when equal.
int SubstituteCost(uint8_t Meant, uint8_t Typed);
// SubstituteCost(Meant, Typed) of each of the 64 letter codes Meant.
const int16_t* SubstituteCostsOf(uint8_t Typed);
bool IsVowelCode(uint8_t Code);

}  // namespace lexmoor
