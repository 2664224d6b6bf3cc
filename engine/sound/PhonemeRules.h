// The letter-to-sound rule table and its index by first letter.
#pragma once

#include <cstdint>
#include <string_view>

namespace lexmoor {

// One context rule: Match, when Left matches before it and Right after it, gives Output.
// A record with all four texts empty closes a group.
struct CPhonemeRule {
  std::string_view Left;
  std::string_view Match;
  std::string_view Right;
  std::string_view Output;
};

constexpr int kPhonemeRuleCount = 381;
// Rule n (counted from 1) is PhonemeRules[n - 1]: the punctuation group, then A to Z.
extern const CPhonemeRule PhonemeRules[kPhonemeRuleCount];

// RuleStart[L - 'A']: number (from 1) of the first rule whose Match begins with L, or -1.
extern int16_t RuleStart[26];
// Fills RuleStart from the table; called by CreateEngine.
void BuildRuleStart();

}  // namespace lexmoor
