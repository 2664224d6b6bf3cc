#include "best/BestWalk.h"

#include <algorithm>
#include <bit>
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
  for (int k = 0; k < r.MeantLength; ++k) {
    r.Meant[k] = LetterCode[static_cast<unsigned char>(meant[k])];
    r.Key = (r.Key << kTailBits) | r.Meant[k];
    r.KeyMask = (r.KeyMask << kTailBits) | kTailNone;
  }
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
  if (r.MeantLength == 1) {
    for (uint64_t& after : plan.RulesAfter) after |= bit;
  } else {
    plan.RulesAfter[r.Meant[r.MeantLength - 2]] |= bit;
  }
  for (int k = 0; k + 1 < r.MeantLength; ++k) plan.RulesBegunBy[r.Meant[k]] |= bit;
  plan.Rules[plan.RuleCount++] = r;
}

// The row of the empty branch: only insertions, capped at Cap.
void FillFirstRow(CWalkPlan& plan, const int16_t* ins, int16_t cap) {
  plan.FirstRow[0] = 0;
  for (int j = 1; j < kRowCells; ++j) {
    plan.FirstRow[j] =
        j <= plan.Length
            ? std::min<int16_t>(cap, static_cast<int16_t>(plan.FirstRow[j - 1] + ins[j]))
            : cap;
  }
}

// The letters each small allowance lets a branch go on with by a substitution.
void FillCheapWithin(CWalkPlan& plan) {
  for (int c = 0; c < 64; ++c) {
    int16_t cheapest = kEditCosts.Substitute;
    for (int j = 1; j <= plan.Length; ++j) {
      if (plan.Typed[j] != c) cheapest = std::min(cheapest, plan.Sub[c][j]);
    }
    if (cheapest < kEditCosts.Swap) plan.CheapWithin[cheapest] |= uint64_t{1} << c;
  }
  for (int s = 1; s < kEditCosts.Swap; ++s) plan.CheapWithin[s] |= plan.CheapWithin[s - 1];
}

// Vectors past the typed word's cells keep their empty tables.
void FillLettersAfter(CWalkPlan& plan) {
  for (int k = 0; kCellsPerVector * k < plan.Length; ++k) {
    for (int b = 1; b < (1 << kCellsPerVector); ++b) {
      int j = kCellsPerVector * k + std::countr_zero(static_cast<unsigned>(b));
      uint64_t letter = j < plan.Length ? uint64_t{1} << plan.Typed[j + 1] : 0;
      plan.LettersAfter[k][b] = plan.LettersAfter[k][b & (b - 1)] | letter;
    }
  }
}

// What the walk asks of the rules by letter, so that it need not go through them.
void SummariseRules(CWalkPlan& plan) {
  for (int c = 0; c < 64; ++c) {
    if ((plan.RulesEndingIn[c] | plan.RulesBegunBy[c]) != 0) plan.RuleLetters |= uint64_t{1} << c;
    plan.RuleFrom[c] = INT16_MAX;
    plan.RuleEndCost[c] = INT16_MAX;
  }
  for (int q = 0; q < plan.RuleCount; ++q) {
    const CSpellingRule& r = plan.Rules[q];
    if (r.MeantLength == kMaxMeant) plan.ThreeLetterRules |= uint64_t{1} << q;
    int16_t& from = plan.RuleFrom[r.Meant[0]];
    if (r.MeantLength > 1) from = std::min(from, r.Cost);
    int16_t& ending = plan.RuleEndCost[r.Meant[r.MeantLength - 1]];
    ending = std::min(ending, r.Cost);
  }
}

}  // namespace

CWalkPlan MakeWalkPlan(const std::string& Word, const CLanguageCosts& Language) {
  CWalkPlan Plan;
  int n = std::min<int>(static_cast<int>(Word.size()), kBestMaxWord);
  Plan.Length = n;
  for (int j = 1; j <= n; ++j)
    Plan.Typed[j] = LetterCode[static_cast<unsigned char>(Word[static_cast<size_t>(j - 1)])];
  int16_t ins[kRowCells] = {};
  for (int j = 1; j <= n; ++j) {
    bool doubled = j > 1 && Plan.Typed[j] == Plan.Typed[j - 1];
    ins[j] = static_cast<int16_t>((doubled ? kEditCosts.DoubledLetter : kEditCosts.Insert) +
                                  EarlyCost(j));
    const int16_t* costs = SubstituteCostsOf(Plan.Typed[j], Language);
    auto early = static_cast<int16_t>(EarlyCost(j));
    for (int c = 0; c < 64; ++c) {
      // A first letter typed without its accent is as common as any other dropped accent.
      bool accent = Language.CheapAccents && costs[c] == kAccentCost;
      Plan.Sub[c][j] = static_cast<int16_t>(costs[c] > 0 ? costs[c] + (accent ? 0 : early) : 0);
    }
    if (j > 1 && Plan.Typed[j] != Plan.Typed[j - 1]) Plan.SwapAt[Plan.Typed[j - 1]] |= 1u << j;
    Plan.PositionsOf[Plan.Typed[j]] |= 1u << j;
  }
  // A long word may hold more errors, but only once the branch is past its first letters.
  for (int i = 0; i <= kBestMaxDepth + 1; ++i) {
    int past = std::max(0, std::min(i, n) - kEditCosts.LongWordFrom);
    Plan.BudgetAt[i] = static_cast<int16_t>(kEditCosts.Budget + kEditCosts.LongWordBudget * past);
  }
  Plan.Budget = Plan.BudgetAt[kBestMaxDepth + 1];
  // Every cell is at most Budget + 1, so the sums stay above every cell.
  auto cap = static_cast<int16_t>(Plan.Budget + 1);
  Plan.LeastInsert = n > 0 ? *std::min_element(ins + 1, ins + n + 1) : 0;
  // Cells past the typed word stay at the cap (no edit reaches them for less), so the row's
  // least cost needs no mask.
  for (int j = n + 1; j < kRowCells; ++j) {
    ins[j] = cap;
    for (int c = 0; c < 64; ++c) Plan.Sub[c][j] = cap;
  }
  Plan.InsThrough[0] = cap;
  for (int j = 1; j < kRowCells; ++j)
    Plan.InsThrough[j] = static_cast<int16_t>(Plan.InsThrough[j - 1] + ins[j]);
  FillFirstRow(Plan, ins, cap);
  FillCheapWithin(Plan);
  FillLettersAfter(Plan);
  for (const CSoundSpelling& s : Language.Spellings) {
    AddRule(Plan, s.Meant, s.Typed, s.Cost);
    AddRule(Plan, s.Typed, s.Meant, s.Cost);
  }
  SummariseRules(Plan);
  return Plan;
}

}  // namespace lexmoor
