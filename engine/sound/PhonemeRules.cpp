#include "sound/PhonemeRules.h"

namespace lexmoor {

int16_t RuleStart[26];

void BuildRuleStart() {
  for (int letter = 0; letter < 26; ++letter) {
    RuleStart[letter] = -1;
    for (int n = 0; n < kPhonemeRuleCount; ++n) {
      if (PhonemeRules[n].Match.starts_with(static_cast<char>('A' + letter))) {
        RuleStart[letter] = static_cast<int16_t>(n + 1);
        break;
      }
    }
  }
}

}  // namespace lexmoor
