// The letter-to-sound rule table and its index by first letter.
#pragma once

#include <array>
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
// Derived from the table at compile time, beside it.
extern const std::array<int16_t, 26> RuleStart;

constexpr std::array<int16_t, 26> FirstRuleOfEachLetter(
    const CPhonemeRule (&Rules)[kPhonemeRuleCount]) {
  std::array<int16_t, 26> start{};
  for (int letter = 0; letter < 26; ++letter) {
    start[letter] = -1;
    for (int n = 0; n < kPhonemeRuleCount; ++n) {
      if (Rules[n].Match.starts_with(static_cast<char>('A' + letter))) {
        start[letter] = static_cast<int16_t>(n + 1);
        break;
      }
    }
  }
  return start;
}

}  // namespace lexmoor
