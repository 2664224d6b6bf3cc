#include "best/BestWalk.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <type_traits>

#include "best/CellVector.h"
#include "best/EditCostTable.h"
#include "best/EditCosts.h"
#include "dictionary/SectionImages.h"
#include "lexmoor/CharTables.h"
#include "lexmoor/Dictionary.h"

namespace lexmoor {

namespace {

struct Walk {
  CEngine* engine;
  CBlock* block;
  const uint8_t* image;  // null: read through ReadEntry
  int32_t last;
  int64_t* readsLeft;  // the caller's allowance, kept in reads during the walk
  int64_t reads;
  const BestSink* found;
  const CWalkPlan* plan;
  // Any cost dearer than every budget is kept as this one, which no budget reaches either: the
  // costs stay small, and no edit makes a path cheaper, so no decision changes.
  int16_t cap;
  CCells capCells, deleteCells, undoubleCells;  // in every cell
  uint8_t path[kBestMaxDepth + 1];              // 1-based letter codes of the current branch
  alignas(16) int16_t cells[kBestMaxDepth + 1][kRowCells];  // row i: the branch's first i letters
  int rowMin[kBestMaxDepth + 1];

  int16_t* Row(int i) { return cells[i]; }
  const int16_t* Row(int i) const { return cells[i]; }
};

// Bit c for letter code c; none for kTailNone, which stands before the first letter.
constexpr auto kLetterBit = [] {
  std::array<uint64_t, kTailNone + 1> bits{};
  for (int c = 0; c < 64; ++c) bits[static_cast<size_t>(c)] = uint64_t{1} << c;
  return bits;
}();

// Path letters i - 2..i packed as CSpellingRule::Key, kTailNone before the first: a rule's Meant
// ends the path at i when they match its key under its mask.
uint32_t PathTail(const Walk& w, int i) {
  static_assert(kMaxMeant == 3);
  uint32_t third = i > 1 ? w.path[i - 2] : kTailNone;
  return (third << (2 * kTailBits)) | (uint32_t{w.path[i - 1]} << kTailBits) | w.path[i];
}

// Lowers the cells of row i that a spelling rule ending at path letter i reaches for less, of
// Rules (those whose Meant may end there).
void RuleCells(Walk& w, int i, int16_t* row, uint64_t rules) {
  const CWalkPlan& p = *w.plan;
  uint32_t tail = PathTail(w, i);
  for (uint64_t m = rules; m != 0; m &= m - 1) {
    const CSpellingRule& r = p.Rules[std::countr_zero(m)];
    // A rule from a row wholly beyond the budget lowers nothing.
    if (((tail ^ r.Key) & r.KeyMask) != 0 || w.rowMin[i - r.MeantLength] + r.Cost >= w.cap)
      continue;
    const int16_t* from = w.Row(i - r.MeantLength);
    for (uint32_t at = r.At; at != 0; at &= at - 1) {
      int j = std::countr_zero(at);
      row[j] = std::min<int16_t>(row[j], static_cast<int16_t>(from[j - r.TypedLength] + r.Cost));
    }
  }
}

// The least cost in the rows a spelling rule ending at path letter i may start from.
int LeastOfLastRows(const Walk& w, int i) {
  int least = w.rowMin[i - 1];
  for (int k = 2; k <= kMaxMeant && k <= i; ++k) least = std::min(least, w.rowMin[i - k]);
  return least;
}

// Row i for path letter i, over Vectors vectors of cells (those past the typed word only stay
// at most cap).
template <int Vectors>
[[gnu::always_inline]] inline void FillRow(Walk& w, int i) {
  const CWalkPlan& p = *w.plan;
  const int16_t* up = w.Row(i - 1);
  int16_t* row = w.Row(i);
  uint8_t c = w.path[i];
  // Path letter 0 is kTailNone, which no letter is.
  CCells del = c == w.path[i - 1] ? w.undoubleCells : w.deleteCells;
  if (EarlyCost(i) != 0) del += static_cast<int16_t>(EarlyCost(i));
  const int16_t* sub = p.Sub[c];
  CCells cap = w.capCells;
  // Substitutions and deletions read only the row above, so these cells fill side by side; the
  // cell left of every row is at cap.
  CCells before = cap;
  for (int k = 0; k < Vectors; ++k) {
    CCells above = LoadCells(up + kCellsPerVector * k);
    CCells substituted = ShiftIn(above, before) + LoadCells(sub + kCellsPerVector * k);
    StoreCells(row + kCellsPerVector * k, MinCells(MinCells(substituted, above + del), cap));
    before = above;
  }
  // A swap reads the typed letters j - 1 and j as the path's i and i - 1 (never a doubled
  // letter: SwapAt holds none; never before the first, which holds no position).
  if (uint32_t m = p.SwapAt[c] & p.PositionsOf[w.path[i - 1]]; m != 0) {
    const int16_t* twoUp = w.Row(i - 2);
    for (; m != 0; m &= m - 1) {
      int j = std::countr_zero(m);
      row[j] = std::min<int16_t>(row[j], static_cast<int16_t>(twoUp[j - 2] + kEditCosts.Swap));
    }
  }
  if (uint64_t rules = p.RulesEndingIn[c] & p.RulesAfter[w.path[i - 1]];
      rules != 0 && LeastOfLastRows(w, i) + p.RuleEndCost[c] < w.cap)
    RuleCells(w, i, row, rules);
  // Insertions never lower the row's least cost (they start from a cell), so it is known before
  // them; and they change no cell when even the cheapest starts at the cap.
  CCells least = SplatCells(INT16_MAX);
  for (int k = 0; k < Vectors; ++k) least = MinCells(least, LoadCells(row + kCellsPerVector * k));
  int16_t rowMin = LeastCell(least);
  w.rowMin[i] = rowMin;
  if (rowMin + p.LeastInsert >= w.cap) return;
  // Insertions run along the row: cell j is the least over k <= j of cell k plus the
  // insertions of Typed[k + 1..j], that is InsThrough[j] - the most of InsThrough[k] - cell k,
  // which is positive and so runs along the row by shifts.
  CCells most = {};
  for (int k = 0; k < Vectors; ++k) {
    CCells through = LoadCells(p.InsThrough + kCellsPerVector * k);
    most = MaxCells(RunningMax(through - LoadCells(row + kCellsPerVector * k)), SplatLast(most));
    StoreCells(row + kCellsPerVector * k, through - most);
  }
}

// Imaged: the walk reads from its image (the test would otherwise be made at every entry).
template <bool Imaged>
[[gnu::always_inline]] inline CEntry Fetch(const Walk& w, int32_t e) {
  if (!Imaged) return ReadEntry(w.engine, w.block, e);
  const uint8_t* p = w.image + 3 * static_cast<size_t>(e - 1);
  return CEntry{static_cast<uint16_t>(p[0] | (p[1] << 8)), p[2]};
}

std::string PathText(const Walk& w, int depth) {
  std::string s(static_cast<size_t>(depth), ' ');
  for (int i = 1; i <= depth; ++i)
    s[static_cast<size_t>(i - 1)] = static_cast<char>(Alphabet[w.path[i]]);
  return s;
}

// The path's word to the sink, which may cut the allowance short.
void Offer(Walk& w, int depth, int cost) {
  *w.readsLeft = w.reads;
  (*w.found)(PathText(w, depth), cost);
  w.reads = *w.readsLeft;
}

// Whether a letter after path letter i can still be reached within the budget: straight on,
// by a swap, or by a spelling rule that the path has begun (with the first one or two letters
// of its Meant).
[[gnu::always_inline]] inline bool WorthDescending(const Walk& w, int i) {
  const CWalkPlan& p = *w.plan;
  int budget = p.BudgetAt[i + 1];
  if (w.rowMin[i] <= budget || w.rowMin[i - 1] + kEditCosts.Swap <= budget) return true;
  uint8_t c = w.path[i];
  if (w.rowMin[i - 1] + p.RuleFrom[c] <= budget) return true;
  if (i < 2) return false;
  for (uint64_t m = p.RulesBegunBy[c] & p.ThreeLetterRules; m != 0; m &= m - 1) {
    const CSpellingRule& r = p.Rules[std::countr_zero(m)];
    if (r.Meant[0] == w.path[i - 1] && r.Meant[1] == c && w.rowMin[i - 2] + r.Cost <= budget)
      return true;
  }
  return false;
}

// The letters after path letter i - 1 that can keep some cell of row i, or some branch below
// it, within the budget: one that goes on from a cell, or whose cheapest edit costs little
// enough. Saves the row for most letters deep in the tree.
template <int Vectors>
[[gnu::always_inline]] inline uint64_t Reachable(const Walk& w, int i) {
  const CWalkPlan& p = *w.plan;
  int least = w.rowMin[i - 1];
  int budget = p.BudgetAt[i];
  if (least + kEditCosts.Swap <= budget) return ~uint64_t{0};
  int slack = budget - least;
  uint64_t reach = p.RuleLetters;
  if (slack >= 0) reach |= p.CheapWithin[slack];
  uint64_t undoubling = kLetterBit[w.path[i - 1]];
  if (slack >= kEditCosts.Delete) reach |= ~undoubling;
  if (slack >= kEditCosts.UndoubledLetter) reach |= undoubling;
  const int16_t* row = w.Row(i - 1);
  for (int k = 0; k < Vectors; ++k)
    reach |=
        p.LettersAfter[k][CellsAtMost(LoadCells(row + kCellsPerVector * k), p.BudgetAt[i - 1])];
  return reach;
}

template <int Vectors, bool Imaged>
void ScanNode(Walk& w, int32_t first, int depth, int32_t end, uint64_t reach);

// The child node at First of path letter depth - 1, from its first entry in reach: the entries
// before it take their reads here, as the scan would, and a call is saved for every node with
// none in reach.
template <int Vectors, bool Imaged>
[[gnu::always_inline]] inline void Descend(Walk& w, int32_t first, int depth) {
  uint64_t reach = Reachable<Vectors>(w, depth);
  if (Imaged) {
    for (; first <= w.last && w.reads > 0; ++first) {
      uint8_t flags = w.image[3 * static_cast<size_t>(first) - 1];
      if ((reach >> (flags & kLetterMask)) & 1) break;
      --w.reads;
      if (flags & kLastOfNode) return;
    }
  }
  ScanNode<Vectors, Imaged>(w, first, depth, w.last, reach);
}

// Scans the node at First, up to its last entry or entry End, for the letters of Reach.
template <int Vectors, bool Imaged>
void ScanNode(Walk& w, int32_t first, int depth, int32_t end, uint64_t reach) {
  int n = w.plan->Length;
  for (int32_t e = first; e <= end; ++e) {
    if (w.reads <= 0) return;
    --w.reads;
    CEntry x = Fetch<Imaged>(w, e);
    uint8_t c = x.Flags & kLetterMask;
    if (((reach >> c) & 1) == 0) {
      if (x.Flags & kLastOfNode) return;
      continue;
    }
    w.path[depth] = c;
    FillRow<Vectors>(w, depth);
    int cost = w.Row(depth)[n];
    // Bitwise: one branch that is seldom taken, in place of one that follows no pattern.
    if (((x.Flags & kWordEnd) != 0) & (cost <= w.plan->Budget)) Offer(w, depth, cost);
    if (x.Child != 0 && depth < kBestMaxDepth && WorthDescending(w, depth))
      Descend<Vectors, Imaged>(w, x.Child, depth + 1);
    if (x.Flags & kLastOfNode) return;
  }
}

// Calls Run with the fewest vectors that hold the typed word's row, as a constant.
template <typename Run>
void WithVectors(const CWalkPlan& plan, const Run& run) {
  if (plan.Length < kCellsPerVector) return run(std::integral_constant<int, 1>{});
  if (plan.Length < 2 * kCellsPerVector) return run(std::integral_constant<int, 2>{});
  return run(std::integral_constant<int, kRowVectors>{});
}

void Scan(Walk& w, int32_t first, int depth, int32_t end) {
  WithVectors(*w.plan, [&](auto vectors) {
    if (w.image)
      ScanNode<vectors(), true>(w, first, depth, end, Reachable<vectors()>(w, depth));
    else
      ScanNode<vectors(), false>(w, first, depth, end, Reachable<vectors()>(w, depth));
  });
}

// Root entry Root as ScanNode takes it, then only entries First..End of its child node.
template <int Vectors>
void ScanBelowRoot(Walk& w, const CWalkJob& job) {
  --w.reads;
  CEntry x = Fetch<true>(w, job.Root);
  uint8_t c = x.Flags & kLetterMask;
  if (w.reads < 0 || ((Reachable<Vectors>(w, 1) >> c) & 1) == 0) return;
  w.path[1] = c;
  FillRow<Vectors>(w, 1);
  int cost = w.Row(1)[w.plan->Length];
  if (job.Head && (x.Flags & kWordEnd) && cost <= w.plan->Budget) Offer(w, 1, cost);
  if (1 < kBestMaxDepth && WorthDescending(w, 1))
    ScanNode<Vectors, true>(w, job.First, 2, job.End, Reachable<Vectors>(w, 2));
}

// Ready to scan from the root of the section, reading entries 1..Last from Image, or through
// ReadEntry when it is null.
void StartWalk(Walk& w, CEngine* engine, CBlock* block, const uint8_t* image, int32_t last,
               const CWalkPlan& Plan, int64_t& readsLeft, const BestSink& found) {
  w.engine = engine;
  w.block = block;
  w.image = image;
  w.last = last;
  w.readsLeft = &readsLeft;
  w.reads = readsLeft;
  w.found = &found;
  w.plan = &Plan;
  w.cap = static_cast<int16_t>(Plan.Budget + 1);
  w.capCells = SplatCells(w.cap);
  w.deleteCells = SplatCells(kEditCosts.Delete);
  w.undoubleCells = SplatCells(kEditCosts.UndoubledLetter);
  w.path[0] = kTailNone;
  std::memcpy(w.Row(0), Plan.FirstRow, sizeof Plan.FirstRow);
  w.rowMin[0] = 0;
}

}  // namespace

void WalkSection(CEngine* Engine, CBlock* Block, const CWalkPlan& Plan, int64_t& ReadsLeft,
                 const BestSink& Found) {
  Walk w;
  int32_t imaged = 0;
  const uint8_t* image = SectionImage(Engine, Block, imaged);
  StartWalk(w, Engine, Block, image, image ? imaged : LastEntryOf(Block), Plan, ReadsLeft, Found);
  Scan(w, 1, 1, w.last);
  ReadsLeft = w.reads;
}

namespace {

// The extent of the node at First: up to its end mark, or, in a damaged one that has none
// among its first kMaxNodeEntries, the section's end.
int32_t NodeEnd(const uint8_t* image, int32_t last, int32_t first) {
  for (int32_t e = first; e <= last && e - first < kMaxNodeEntries; ++e) {
    if (image[3 * e - 1] & kLastOfNode) return e;
  }
  return last;
}

// Jobs for entries First..End of one node, at most kMaxJobsPerNode of them; the last one runs
// on to End, where the scan stops at the node's end mark.
void SplitNode(const CWalkJob& like, int32_t first, int32_t end, std::vector<CWalkJob>& jobs) {
  int32_t count = std::min(end - first + 1, kMaxNodeEntries);
  int32_t per = (count + kMaxJobsPerNode - 1) / kMaxJobsPerNode;
  for (int32_t from = first; from <= end; from += per) {
    CWalkJob job = like;
    job.First = from;
    job.End = from + per >= first + count ? end : from + per - 1;
    job.Head = from == first;
    jobs.push_back(job);
    if (job.End == end) break;
  }
}

}  // namespace

bool SplitSection(CEngine* Engine, CBlock* Block, const CWalkPlan& Plan,
                  std::vector<CWalkJob>& Jobs) {
  int32_t last = 0;
  const uint8_t* image = SectionImage(Engine, Block, last);
  if (!image) return false;
  int32_t rootEnd = NodeEnd(image, last, 1);
  std::vector<CWalkJob> roots;
  SplitNode(CWalkJob{Block, image, last, 0, 0, 0, true}, 1, rootEnd, roots);
  // The branches of the typed word's first letters hold most of the work: one job for each
  // such root entry would keep the others waiting, so their child nodes are split as well
  // (once each letter: a damaged root may repeat them).
  uint64_t split = 0;
  for (const CWalkJob& r : roots) {
    int32_t from = r.First;
    for (int32_t e = r.First; e <= r.End && e - r.First < kMaxNodeEntries; ++e) {
      uint8_t c = image[3 * e - 1] & kLetterMask;
      int32_t child = image[3 * e - 3] | (image[3 * e - 2] << 8);
      bool heavy =
          Plan.Length >= 2 && (c == Plan.Typed[1] || c == Plan.Typed[2]) && !((split >> c) & 1);
      if (heavy && child >= 1 && child <= last) {
        split |= uint64_t{1} << c;
        if (from < e) SplitNode(CWalkJob{Block, image, last, 0, 0, 0, true}, from, e - 1, Jobs);
        SplitNode(CWalkJob{Block, image, last, 0, 0, e, true}, child, NodeEnd(image, last, child),
                  Jobs);
        from = e + 1;
      }
      if (image[3 * e - 1] & kLastOfNode) break;
    }
    if (from <= r.End) SplitNode(CWalkJob{Block, image, last, 0, 0, 0, true}, from, r.End, Jobs);
  }
  return true;
}

void WalkJob(CEngine* Engine, const CWalkJob& Job, const CWalkPlan& Plan, int64_t& ReadsLeft,
             const BestSink& Found) {
  Walk w;
  StartWalk(w, Engine, Job.Block, Job.Image, Job.Last, Plan, ReadsLeft, Found);
  if (Job.Root == 0)
    Scan(w, Job.First, 1, Job.End);
  else
    WithVectors(Plan, [&](auto vectors) { ScanBelowRoot<vectors()>(w, Job); });
  ReadsLeft = w.reads;
}

}  // namespace lexmoor
