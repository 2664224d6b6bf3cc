// The edit walk of SuggestBest: a depth-first walk of one section's letter tree that carries
// one row of weighted edit costs per letter and leaves every branch that the budget cannot
// reach.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "best/CellVector.h"
#include "best/EditCosts.h"
#include "best/LanguageCosts.h"
#include "lexmoor/Engine.h"

namespace lexmoor {

// Longest typed word the walk compares (longer words are cut), and the deepest it descends.
constexpr int kBestMaxWord = 30;
constexpr int kBestMaxDepth = 40;
// Cells of a row of edit costs (one more than the typed letters), padded for whole vectors.
constexpr int kRowCells = 32;
static_assert(kBestMaxWord + 1 <= kRowCells);
constexpr int kRowVectors = kRowCells / kCellsPerVector;
static_assert(kRowCells % kCellsPerVector == 0);

// One spelling written for another (candidate side Meant, typed side Typed), kept when the
// typed word holds Typed: bit j of At says that Typed ends at letter j.
constexpr int kMaxMeant = 3;
// Letter codes packed kTailBits apart, last letter lowest, with kTailNone for no letter.
constexpr int kTailBits = 7;
constexpr uint8_t kTailNone = 0x7F;
struct CSpellingRule {
  uint8_t MeantLength = 0, TypedLength = 0;
  uint8_t Meant[kMaxMeant] = {};
  int16_t Cost = 0;
  uint32_t At = 0;
  uint32_t Key = 0, KeyMask = 0;  // Meant packed, and the bits it fills
};
constexpr int kMaxSpellingRules = 64;

// The typed word with its costs laid out for the walk; made once per request. Rows of cells
// are aligned for whole vectors.
struct CWalkPlan {
  int Length = 0;
  uint8_t Typed[kBestMaxWord + 1] = {};  // 1-based letter codes
  // Cells past the typed word cost Budget + 1 in Sub and in InsThrough, so that they stay there.
  alignas(16) int16_t Sub[64][kRowCells] = {};     // letter c typed as Typed[j]
  alignas(16) int16_t InsThrough[kRowCells] = {};  // Typed[1..j] typed in excess, plus Budget + 1
  alignas(16) int16_t FirstRow[kRowCells] = {};    // the row of the empty branch
  int16_t LeastInsert = 0;                         // of the typed letters in excess
  uint32_t SwapAt[64] = {};                        // bit j: Typed[j - 1] is letter c
  CSpellingRule Rules[kMaxSpellingRules];          // those the typed word can use
  int RuleCount = 0;
  uint64_t RulesEndingIn[64] = {};  // bit q: rule q's Meant ends with letter c
  // Bit q: rule q's Meant may end with a letter after letter c (it has one letter, or c is its
  // last but one); kTailNone stands before the first letter.
  uint64_t RulesAfter[kTailNone + 1] = {};
  uint64_t RulesBegunBy[64] = {};  // bit q: rule q's Meant has more letters after letter c
  uint64_t RuleLetters = 0;        // bit c: a rule ends with or begins with letter c
  uint64_t ThreeLetterRules = 0;   // bit q: rule q's Meant has three letters
  int16_t RuleFrom[64] = {};       // least cost of a rule whose longer Meant begins with c
  int16_t RuleEndCost[64] = {};    // least cost of a rule whose Meant ends with c
  uint32_t PositionsOf[kTailNone + 1] = {};  // bit j: Typed[j] is letter c
  // Bit c of entry b of vector k: cell 8k + j, for some bit j of b, goes on with letter c
  // (Typed[8k + j + 1] is c, and 8k + j is less than Length).
  uint64_t LettersAfter[kRowVectors][1 << kCellsPerVector] = {};
  // Bit c of entry s: letter c typed as another letter costs at most s. Consulted only when a
  // swap is beyond the budget.
  uint64_t CheapWithin[kEditCosts.Swap] = {};
  int16_t BudgetAt[kBestMaxDepth + 2] = {};  // dearest row a branch of this length may hold
  int16_t Budget = 0;                        // dearest word offered
};

// Errors near the start of a word are rarer than later ones.
inline int EarlyCost(int Position) {
  return Position == 1 ? kEditCosts.FirstLetter : Position == 2 ? kEditCosts.SecondLetter : 0;
}

// Word: the typed word in capitals; cut to kBestMaxWord characters. The costs are those of
// the dictionary's language.
CWalkPlan MakeWalkPlan(const std::string& Word, const CLanguageCosts& Language = EnglishCosts());

// Called with each word of the section (in capitals) and its cost of editing it into the
// typed word, for every word whose cost is at most the plan's budget.
using BestSink = std::function<void(const std::string& Word, int Cost)>;

// ReadsLeft is the request's allowance of entry reads; the walk stops when it runs out.
void WalkSection(CEngine* Engine, CBlock* Block, const CWalkPlan& Plan, int64_t& ReadsLeft,
                 const BestSink& Found);

// A part of a section's walk that may run beside the others, in a section held whole in
// memory (entries 1..Last of Image): the branches below root entries First..End, or, when
// Root is not 0, below entries First..End of root entry Root's child node; Head says that it
// is the part that offers Root's own word.
struct CWalkJob {
  CBlock* Block;
  const uint8_t* Image;
  int32_t Last, First, End, Root;
  bool Head;
};
constexpr int32_t kMaxNodeEntries = 64;  // a sound node has at most one entry per letter code
constexpr int32_t kMaxJobsPerNode = 16;

// Appends the jobs that together walk the whole section, in order; false, adding none, when the
// section is not held in memory and must be walked whole by WalkSection.
bool SplitSection(CEngine* Engine, CBlock* Block, const CWalkPlan& Plan,
                  std::vector<CWalkJob>& Jobs);
// Touches nothing of the engine but the job's image, so jobs may run on several threads.
void WalkJob(CEngine* Engine, const CWalkJob& Job, const CWalkPlan& Plan, int64_t& ReadsLeft,
             const BestSink& Found);

}  // namespace lexmoor
