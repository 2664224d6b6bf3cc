#include "BestWalk.h"

#include <algorithm>

#include "CharTables.h"
#include "Dictionary.h"
#include "EditCostTable.h"
#include "EditCosts.h"

namespace {

struct Walk {
  CEngine* engine;
  CBlock* block;
  int32_t last;
  int budget;
  int64_t* readsLeft;
  const BestSink* found;
  int n;
  uint8_t typed[kBestMaxWord + 1];  // 1-based letter codes
  uint8_t path[kBestMaxDepth + 1];  // 1-based letter codes of the current branch
  int rows[kBestMaxDepth + 1][kBestMaxWord + 1];
  int rowMin[kBestMaxDepth + 1];
};

int InsertCost(const Walk& w, int j) {
  int cost = (j > 1 && w.typed[j] == w.typed[j - 1]) ? kEditCosts.DoubledLetter : kEditCosts.Insert;
  return j == 1 ? cost + kEditCosts.FirstLetter : cost;
}

int DeleteCost(const Walk& w, int i) {
  int cost = (i > 1 && w.path[i] == w.path[i - 1]) ? kEditCosts.UndoubledLetter : kEditCosts.Delete;
  return i == 1 ? cost + kEditCosts.FirstLetter : cost;
}

void FillRow(Walk& w, int i) {
  const int* up = w.rows[i - 1];
  int* row = w.rows[i];
  uint8_t c = w.path[i];
  int del = DeleteCost(w, i);
  row[0] = up[0] + del;
  int best = row[0];
  for (int j = 1; j <= w.n; ++j) {
    int sub = SubstituteCost(c, w.typed[j]);
    if (sub > 0 && i == 1 && j == 1) sub += kEditCosts.FirstLetter;
    int v = std::min({up[j - 1] + sub, up[j] + del, row[j - 1] + InsertCost(w, j)});
    if (i > 1 && j > 1 && c == w.typed[j - 1] && w.path[i - 1] == w.typed[j] &&
        c != w.path[i - 1]) {
      v = std::min(v, w.rows[i - 2][j - 2] + kEditCosts.Swap);
    }
    row[j] = v;
    best = std::min(best, v);
  }
  w.rowMin[i] = best;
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
  for (int32_t e = first; e <= w.last; ++e) {
    if (*w.readsLeft <= 0) return;
    --*w.readsLeft;
    CEntry x = ReadEntry(w.engine, w.block, e);
    w.path[depth] = x.Flags & kLetterMask;
    FillRow(w, depth);
    if ((x.Flags & kWordEnd) && w.rows[depth][w.n] <= w.budget)
      (*w.found)(PathText(w, depth), w.rows[depth][w.n]);
    if (x.Child != 0 && depth < kBestMaxDepth && WorthDescending(w, depth))
      ScanNode(w, x.Child, depth + 1);
    if (x.Flags & kLastOfNode) return;
  }
}

}  // namespace

void WalkSection(CEngine* Engine, CBlock* Block, const std::string& Word, int Budget,
                 int64_t& ReadsLeft, const BestSink& Found) {
  Walk w;
  w.engine = Engine;
  w.block = Block;
  w.last = LastEntryOf(Block);
  w.budget = Budget;
  w.readsLeft = &ReadsLeft;
  w.found = &Found;
  w.n = std::min<int>(static_cast<int>(Word.size()), kBestMaxWord);
  for (int j = 1; j <= w.n; ++j)
    w.typed[j] = LetterCode[static_cast<unsigned char>(Word[static_cast<size_t>(j - 1)])];
  w.path[0] = 0xFF;
  w.rows[0][0] = 0;
  for (int j = 1; j <= w.n; ++j) w.rows[0][j] = w.rows[0][j - 1] + InsertCost(w, j);
  w.rowMin[0] = 0;
  ScanNode(w, 1, 1);
}
