#include "best/BestWalk.h"

#include <algorithm>
#include <bit>
#include <cstring>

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
  int64_t* readsLeft;
  const BestSink* found;
  const CWalkPlan* plan;
  // Any cost dearer than every budget is kept as this one, which no budget reaches either: the
  // costs stay small, and no edit makes a path cheaper, so no decision changes.
  int16_t cap;
  uint8_t path[kBestMaxDepth + 1];  // 1-based letter codes of the current branch
  // Cell j of row i at cells[i][j + 1]; cells[i][0] stands for a cell left of the row, at cap.
  int16_t cells[kBestMaxDepth + 1][kRowCells + 1];
  int rowMin[kBestMaxDepth + 1];
  uint32_t alive[kBestMaxDepth + 1];  // bit j: cell j of row i within the budget

  int16_t* Row(int i) { return &cells[i][1]; }
  const int16_t* Row(int i) const { return &cells[i][1]; }
};

bool PathEndsWith(const Walk& w, int i, const CSpellingRule& r) {
  if (i < r.MeantLength) return false;
  for (int k = 0; k < r.MeantLength; ++k) {
    if (w.path[i - r.MeantLength + 1 + k] != r.Meant[k]) return false;
  }
  return true;
}

// Lowers the cells of row i that a spelling rule ending at path letter i reaches for less.
void RuleCells(Walk& w, int i, int16_t* row) {
  const CWalkPlan& p = *w.plan;
  for (uint64_t m = p.RulesEndingIn[w.path[i]]; m != 0; m &= m - 1) {
    const CSpellingRule& r = p.Rules[std::countr_zero(m)];
    if (!PathEndsWith(w, i, r)) continue;
    const int16_t* from = w.Row(i - r.MeantLength);
    for (uint32_t at = r.At; at != 0; at &= at - 1) {
      int j = std::countr_zero(at);
      row[j] = std::min<int16_t>(row[j], static_cast<int16_t>(from[j - r.TypedLength] + r.Cost));
    }
  }
}

// Row i for path letter i, over Cells cells (those past the typed word only stay at most cap).
template <int Cells>
[[gnu::always_inline]] inline void FillRow(Walk& w, int i) {
  const CWalkPlan& p = *w.plan;
  const int16_t* up = w.Row(i - 1);
  int16_t* row = w.Row(i);
  uint8_t c = w.path[i];
  bool undoubled = i > 1 && c == w.path[i - 1];
  auto del = static_cast<int16_t>((undoubled ? kEditCosts.UndoubledLetter : kEditCosts.Delete) +
                                  EarlyCost(i));
  const int16_t* sub = p.Sub[c];
  int16_t cap = w.cap;
  // Substitutions and deletions read only the row above, so these cells fill side by side.
  // Filled apart from the rows, so that nothing written can be something read.
  int16_t fresh[Cells];
  for (int j = 0; j < Cells; ++j) {
    auto substituted = static_cast<int16_t>(up[j - 1] + sub[j]);
    auto deleted = static_cast<int16_t>(up[j] + del);
    fresh[j] = std::min(std::min(substituted, deleted), cap);
  }
  std::memcpy(row, fresh, sizeof fresh);
  row[-1] = cap;  // read as the cell left of this row by the next
  // A swap reads the typed letters j - 1 and j as the path's i and i - 1.
  if (i > 1 && !undoubled) {
    const int16_t* before = w.Row(i - 2);
    for (uint32_t m = p.SwapAt[c] & p.PositionsOf[w.path[i - 1]]; m != 0; m &= m - 1) {
      int j = std::countr_zero(m);
      row[j] = std::min<int16_t>(row[j], static_cast<int16_t>(before[j - 2] + kEditCosts.Swap));
    }
  }
  if (p.RulesEndingIn[c] != 0) RuleCells(w, i, row);
  // Insertions run along the row, one cell after another.
  int16_t best = row[0];
  int16_t budget = p.BudgetAt[i];
  uint32_t alive = row[0] <= budget ? 1u : 0u;
  for (int j = 1; j <= p.Length; ++j) {
    int16_t v = std::min<int16_t>(row[j], static_cast<int16_t>(row[j - 1] + p.Ins[j]));
    row[j] = v;
    best = std::min(best, v);
    alive |= static_cast<uint32_t>(v <= budget) << j;
  }
  w.rowMin[i] = best;
  w.alive[i] = alive;
}

[[gnu::always_inline]] inline CEntry Fetch(const Walk& w, int32_t e) {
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

// Whether a letter after path letter i can still be reached within the budget: straight on,
// by a swap, or by a spelling rule that the path has begun.
bool WorthDescending(const Walk& w, int i) {
  const CWalkPlan& p = *w.plan;
  int budget = p.BudgetAt[i + 1];
  if (w.rowMin[i] <= budget || w.rowMin[i - 1] + kEditCosts.Swap <= budget) return true;
  for (uint64_t m = p.RulesBegunBy[w.path[i]]; m != 0; m &= m - 1) {
    const CSpellingRule& r = p.Rules[std::countr_zero(m)];
    // The path may end with any beginning of Meant.
    for (int k = 1; k < r.MeantLength && k <= i; ++k) {
      bool match = true;
      for (int t = 0; t < k && match; ++t) match = w.path[i - k + 1 + t] == r.Meant[t];
      if (match && w.rowMin[i - k] + r.Cost <= budget) return true;
    }
  }
  return false;
}

// True when path letter c after row i - 1 leaves every cell of row i, and every branch
// below it, beyond the budget: no cell goes on with that letter, and the cheapest edit
// that uses it costs too much. Saves the row for most letters deep in the tree.
[[gnu::always_inline]] inline bool OutOfReach(const Walk& w, int i, uint8_t c) {
  const CWalkPlan& p = *w.plan;
  int least = w.rowMin[i - 1];
  int budget = p.BudgetAt[i];
  if (least + kEditCosts.Swap <= budget) return false;
  if ((p.RulesEndingIn[c] | p.RulesBegunBy[c]) != 0) return false;
  if (((w.alive[i - 1] << 1) & p.PositionsOf[c]) != 0) return false;
  int del = i > 1 && c == w.path[i - 1] ? kEditCosts.UndoubledLetter : kEditCosts.Delete;
  return least + std::min<int>(p.CheapestSub[c], del) > budget;
}

// Scans the node at First, up to its last entry or entry End.
template <int Cells>
void ScanNode(Walk& w, int32_t first, int depth, int32_t end) {
  int n = w.plan->Length;
  for (int32_t e = first; e <= end; ++e) {
    if (*w.readsLeft <= 0) return;
    --*w.readsLeft;
    CEntry x = Fetch(w, e);
    uint8_t c = x.Flags & kLetterMask;
    if (OutOfReach(w, depth, c)) {
      if (x.Flags & kLastOfNode) return;
      continue;
    }
    w.path[depth] = c;
    FillRow<Cells>(w, depth);
    int cost = w.Row(depth)[n];
    if ((x.Flags & kWordEnd) && cost <= w.plan->Budget) (*w.found)(PathText(w, depth), cost);
    if (x.Child != 0 && depth < kBestMaxDepth && WorthDescending(w, depth))
      ScanNode<Cells>(w, x.Child, depth + 1, w.last);
    if (x.Flags & kLastOfNode) return;
  }
}

// The fewest cells of whole vectors that hold the typed word's row.
int CellsFor(const CWalkPlan& plan) {
  return plan.Length < 8 ? 8 : plan.Length < 16 ? 16 : kRowCells;
}

void Scan(Walk& w, int32_t first, int depth, int32_t end) {
  switch (CellsFor(*w.plan)) {
    case 8:
      return ScanNode<8>(w, first, depth, end);
    case 16:
      return ScanNode<16>(w, first, depth, end);
    default:
      return ScanNode<kRowCells>(w, first, depth, end);
  }
}

void FillAnyRow(Walk& w, int i) {
  switch (CellsFor(*w.plan)) {
    case 8:
      return FillRow<8>(w, i);
    case 16:
      return FillRow<16>(w, i);
    default:
      return FillRow<kRowCells>(w, i);
  }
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
  w.found = &found;
  w.plan = &Plan;
  w.cap = static_cast<int16_t>(Plan.Budget + 1);
  w.path[0] = 0xFF;
  int16_t* first = w.Row(0);
  first[-1] = w.cap;
  first[0] = 0;
  for (int j = 1; j < kRowCells; ++j) {
    first[j] = j <= Plan.Length ? std::min<int16_t>(w.cap, first[j - 1] + Plan.Ins[j]) : w.cap;
  }
  w.rowMin[0] = 0;
  w.alive[0] = 0;
  for (int j = 0; j <= Plan.Length; ++j) {
    if (first[j] <= Plan.BudgetAt[0]) w.alive[0] |= 1u << j;
  }
}

}  // namespace

void WalkSection(CEngine* Engine, CBlock* Block, const CWalkPlan& Plan, int64_t& ReadsLeft,
                 const BestSink& Found) {
  Walk w;
  int32_t imaged = 0;
  const uint8_t* image = SectionImage(Engine, Block, imaged);
  StartWalk(w, Engine, Block, image, image ? imaged : LastEntryOf(Block), Plan, ReadsLeft, Found);
  Scan(w, 1, 1, w.last);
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
  if (Job.Root == 0) {
    Scan(w, Job.First, 1, Job.End);
    return;
  }
  // Root entry Root as ScanNode takes it, then only entries First..End of its child node.
  --ReadsLeft;
  CEntry x = Fetch(w, Job.Root);
  uint8_t c = x.Flags & kLetterMask;
  if (ReadsLeft < 0 || OutOfReach(w, 1, c)) return;
  w.path[1] = c;
  FillAnyRow(w, 1);
  int cost = w.Row(1)[Plan.Length];
  if (Job.Head && (x.Flags & kWordEnd) && cost <= Plan.Budget) Found(PathText(w, 1), cost);
  if (1 < kBestMaxDepth && WorthDescending(w, 1)) Scan(w, Job.First, 2, Job.End);
}

}  // namespace lexmoor
