#include "PhonemeRules.h"

// Placeholder until the rule table lands.
int16_t RuleStart[26];

void BuildRuleStart() {
  for (auto& r : RuleStart) r = -1;
}
