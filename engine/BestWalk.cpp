#include "BestWalk.h"

#include <algorithm>

#include "CharTables.h"
#include "Dictionary.h"
#include "EditCostTable.h"
#include "EditCosts.h"
#include "SectionImages.h"

namespace {

struct Walk {
  CEngine* engine;
  CBlock* block;
  const uint8_t* image;  // null: read through ReadEntry
  int32_t last;
  int budget;
  int64_t* readsLeft;
  const BestSink* found;
  const CWalkPlan* plan;
  uint8_t path[kBestMaxDepth + 1];  // 1-based letter codes of the current branch
  int rows[kBestMaxDepth + 1][kBestMaxWord + 1];
  int rowMin[kBestMaxDepth + 1];
};

// Errors near the start of a word are rarer than later ones.
int EarlyCost(int position) {
  return position == 1 ? kEditCosts.FirstLetter : position == 2 ? kEditCosts.SecondLetter : 0;
}

void FillRow(Walk& w, int i) {
  const CWalkPlan& p = *w.plan;
  const int* up = w.rows[i - 1];
  int* row = w.rows[i];
  uint8_t c = w.path[i];
  bool undoubled = i > 1 && c == w.path[i - 1];
  int del = (undoubled ? kEditCosts.UndoubledLetter : kEditCosts.Delete) + EarlyCost(i);
  // A swap reads the typed letters j - 1 and j as the path's i and i - 1.
  uint32_t swaps = i > 1 && !undoubled ? p.SwapAt[c] : 0;
  const int16_t* sub = p.Sub[c];
  row[0] = up[0] + del;
  int best = row[0];
  for (int j = 1; j <= p.Length; ++j) {
    int v = std::min(up[j - 1] + sub[j], std::min(up[j] + del, row[j - 1] + p.Ins[j]));
    if (((swaps >> j) & 1) && w.path[i - 1] == p.Typed[j])
      v = std::min(v, w.rows[i - 2][j - 2] + kEditCosts.Swap);
    row[j] = v;
    best = std::min(best, v);
  }
  w.rowMin[i] = best;
}

CEntry Fetch(const Walk& w, int32_t e) {
  if (!w.image) return ReadEntry(w.engine, w.block, e);
  const uint8_t* p = w.image + 3 * static_cast<size_t>(e - 1);
  return CEntry{static_cast<uint16_t>(p[0] | (p[1] << 8)), p[2]};
}

std::string PathText(const Walk& w, int depth) {
  std::string s(static_cast<size_t>(depth), ' ');
  for (int i = 1; i <= depth; ++i)
    s[static_cast<size_t>(i - 1)] = static_cast<char>(Alphabet[w.path[i]]);
  return s;
}

bool WorthDescending(const Walk& w, int i) {
  if (w.rowMin[i] <= w.budget) return true;
  return w.rowMin[i - 1] + kEditCosts.Swap <= w.budget;
}

void ScanNode(Walk& w, int32_t first, int depth) {
  int n = w.plan->Length;
  for (int32_t e = first; e <= w.last; ++e) {
    if (*w.readsLeft <= 0) return;
    --*w.readsLeft;
    CEntry x = Fetch(w, e);
    w.path[depth] = x.Flags & kLetterMask;
    FillRow(w, depth);
    if ((x.Flags & kWordEnd) && w.rows[depth][n] <= w.budget)
      (*w.found)(PathText(w, depth), w.rows[depth][n]);
    if (x.Child != 0 && depth < kBestMaxDepth && WorthDescending(w, depth))
      ScanNode(w, x.Child, depth + 1);
    if (x.Flags & kLastOfNode) return;
  }
}

}  // namespace

void MakeWalkPlan(const std::string& Word, CWalkPlan& Plan) {
  Plan = CWalkPlan{};
  int n = std::min<int>(static_cast<int>(Word.size()), kBestMaxWord);
  Plan.Length = n;
  for (int j = 1; j <= n; ++j)
    Plan.Typed[j] = LetterCode[static_cast<unsigned char>(Word[static_cast<size_t>(j - 1)])];
  for (int j = 1; j <= n; ++j) {
    bool doubled = j > 1 && Plan.Typed[j] == Plan.Typed[j - 1];
    Plan.Ins[j] = static_cast<int16_t>((doubled ? kEditCosts.DoubledLetter : kEditCosts.Insert) +
                                       EarlyCost(j));
    for (int c = 0; c < 64; ++c) {
      int sub = SubstituteCost(static_cast<uint8_t>(c), Plan.Typed[j]);
      Plan.Sub[c][j] = static_cast<int16_t>(sub > 0 ? sub + EarlyCost(j) : 0);
    }
    if (j > 1 && Plan.Typed[j] != Plan.Typed[j - 1]) Plan.SwapAt[Plan.Typed[j - 1]] |= 1u << j;
  }
}

void WalkSection(CEngine* Engine, CBlock* Block, const CWalkPlan& Plan, int Budget,
                 int64_t& ReadsLeft, const BestSink& Found) {
  Walk w;
  w.engine = Engine;
  w.block = Block;
  int32_t imaged = 0;
  w.image = SectionImage(Engine, Block, imaged);
  w.last = w.image ? imaged : LastEntryOf(Block);
  w.budget = Budget;
  w.readsLeft = &ReadsLeft;
  w.found = &Found;
  w.plan = &Plan;
  w.path[0] = 0xFF;
  w.rows[0][0] = 0;
  for (int j = 1; j <= Plan.Length; ++j) w.rows[0][j] = w.rows[0][j - 1] + Plan.Ins[j];
  w.rowMin[0] = 0;
  ScanNode(w, 1, 1);
}
