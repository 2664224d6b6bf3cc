// The letter-to-sound rule table and its index by first letter.
#pragma once

#include <cstdint>

// RuleStart[L - 'A']: number (from 1) of the first rule whose Match begins with L, or -1.
extern int16_t RuleStart[26];
// Fills RuleStart from the table; called by CreateEngine.
void BuildRuleStart();
