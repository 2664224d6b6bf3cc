#include "best/BestWalk.h"

#include <algorithm>
#include <cstring>

#include "best/EditCostTable.h"
#include "best/EditCosts.h"
#include "lexmoor/CharTables.h"

namespace lexmoor {

namespace {

void AddRule(CWalkPlan& plan, const char* meant, const char* typed, int16_t cost) {
  // Most rules do not fit the typed word at all.
  if (plan.PositionsOf[LetterCode[static_cast<unsigned char>(typed[0])]] == 0) return;
  CSpellingRule r;
  r.MeantLength = static_cast<uint8_t>(std::strlen(meant));
  r.TypedLength = static_cast<uint8_t>(std::strlen(typed));
  for (int k = 0; k < r.MeantLength; ++k)
    r.Meant[k] = LetterCode[static_cast<unsigned char>(meant[k])];
  r.Cost = cost;
  for (int j = r.TypedLength; j <= plan.Length; ++j) {
    bool match = true;
    for (int k = 0; k < r.TypedLength && match; ++k)
      match =
          plan.Typed[j - r.TypedLength + 1 + k] == LetterCode[static_cast<unsigned char>(typed[k])];
    if (match) r.At |= 1u << j;
  }
  if (r.At == 0 || plan.RuleCount == kMaxSpellingRules) return;
  uint64_t bit = uint64_t{1} << plan.RuleCount;
  plan.RulesEndingIn[r.Meant[r.MeantLength - 1]] |= bit;
  for (int k = 0; k + 1 < r.MeantLength; ++k) plan.RulesBegunBy[r.Meant[k]] |= bit;
  plan.Rules[plan.RuleCount++] = r;
}

}  // namespace

void MakeWalkPlan(const std::string& Word, CWalkPlan& Plan, const CLanguageCosts& Language) {
  Plan = CWalkPlan{};
  int n = std::min<int>(static_cast<int>(Word.size()), kBestMaxWord);
  Plan.Length = n;
  for (int j = 1; j <= n; ++j)
    Plan.Typed[j] = LetterCode[static_cast<unsigned char>(Word[static_cast<size_t>(j - 1)])];
  for (int j = 1; j <= n; ++j) {
    bool doubled = j > 1 && Plan.Typed[j] == Plan.Typed[j - 1];
    Plan.Ins[j] = static_cast<int16_t>((doubled ? kEditCosts.DoubledLetter : kEditCosts.Insert) +
                                       EarlyCost(j));
    const int16_t* costs = SubstituteCostsOf(Plan.Typed[j], Language);
    auto early = static_cast<int16_t>(EarlyCost(j));
    for (int c = 0; c < 64; ++c) {
      // A first letter typed without its accent is as common as any other dropped accent.
      bool accent = Language.CheapAccents && costs[c] == kAccentCost;
      Plan.Sub[c][j] = static_cast<int16_t>(costs[c] > 0 ? costs[c] + (accent ? 0 : early) : 0);
    }
    if (j > 1 && Plan.Typed[j] != Plan.Typed[j - 1]) Plan.SwapAt[Plan.Typed[j - 1]] |= 1u << j;
  }
  // A long word may hold more errors, but only once the branch is past its first letters.
  for (int i = 0; i <= kBestMaxDepth + 1; ++i) {
    int past = std::max(0, std::min(i, n) - kEditCosts.LongWordFrom);
    Plan.BudgetAt[i] = static_cast<int16_t>(kEditCosts.Budget + kEditCosts.LongWordBudget * past);
  }
  Plan.Budget = Plan.BudgetAt[kBestMaxDepth + 1];
  for (int c = 0; c < 64; ++c) {
    Plan.CheapestSub[c] = kEditCosts.Substitute;
    for (int j = 1; j <= n; ++j) {
      if (Plan.Typed[j] == c)
        Plan.PositionsOf[c] |= 1u << j;
      else
        Plan.CheapestSub[c] = std::min(Plan.CheapestSub[c], Plan.Sub[c][j]);
    }
  }
  for (const CSoundSpelling& s : Language.Spellings) {
    AddRule(Plan, s.Meant, s.Typed, s.Cost);
    AddRule(Plan, s.Typed, s.Meant, s.Cost);
  }
}

}  // namespace lexmoor
