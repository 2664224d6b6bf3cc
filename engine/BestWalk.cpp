#include "BestWalk.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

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
  int64_t* readsLeft;
  const BestSink* found;
  const CWalkPlan* plan;
  uint8_t path[kBestMaxDepth + 1];  // 1-based letter codes of the current branch
  int rows[kBestMaxDepth + 1][kBestMaxWord + 1];
  int rowMin[kBestMaxDepth + 1];
  uint32_t alive[kBestMaxDepth + 1];  // bit j: rows[i][j] within the budget
};

// Errors near the start of a word are rarer than later ones.
int EarlyCost(int position) {
  return position == 1 ? kEditCosts.FirstLetter : position == 2 ? kEditCosts.SecondLetter : 0;
}

bool PathEndsWith(const Walk& w, int i, const CSpellingRule& r) {
  if (i < r.MeantLength) return false;
  for (int k = 0; k < r.MeantLength; ++k) {
    if (w.path[i - r.MeantLength + 1 + k] != r.Meant[k]) return false;
  }
  return true;
}

// Cheapest way into each cell of row i through a spelling rule ending at path letter i.
void RuleCells(const Walk& w, int i, int* cells) {
  const CWalkPlan& p = *w.plan;
  for (uint64_t m = p.RulesEndingIn[w.path[i]]; m != 0; m &= m - 1) {
    const CSpellingRule& r = p.Rules[std::countr_zero(m)];
    if (!PathEndsWith(w, i, r)) continue;
    const int* from = w.rows[i - r.MeantLength];
    for (int j = r.TypedLength; j <= p.Length; ++j) {
      if ((r.At >> j) & 1) cells[j] = std::min(cells[j], from[j - r.TypedLength] + r.Cost);
    }
  }
}

[[gnu::always_inline]] inline void FillRow(Walk& w, int i) {
  const CWalkPlan& p = *w.plan;
  const int* up = w.rows[i - 1];
  int* row = w.rows[i];
  uint8_t c = w.path[i];
  bool undoubled = i > 1 && c == w.path[i - 1];
  int del = (undoubled ? kEditCosts.UndoubledLetter : kEditCosts.Delete) + EarlyCost(i);
  // A swap reads the typed letters j - 1 and j as the path's i and i - 1.
  uint32_t swaps = i > 1 && !undoubled ? p.SwapAt[c] : 0;
  const int16_t* sub = p.Sub[c];
  static const std::array<int, kBestMaxWord + 1> kNoRule = [] {
    std::array<int, kBestMaxWord + 1> a;
    a.fill(1 << 20);
    return a;
  }();
  std::array<int, kBestMaxWord + 1> cells;
  const int* ruled = kNoRule.data();
  if (p.RulesEndingIn[c] != 0) {
    cells = kNoRule;
    RuleCells(w, i, cells.data());
    ruled = cells.data();
  }
  row[0] = up[0] + del;
  int best = row[0];
  int budget = p.BudgetAt[i];
  uint32_t alive = row[0] <= budget ? 1u : 0u;
  for (int j = 1; j <= p.Length; ++j) {
    int v = std::min(std::min(up[j - 1] + sub[j], ruled[j]),
                     std::min(up[j] + del, row[j - 1] + p.Ins[j]));
    if (((swaps >> j) & 1) && w.path[i - 1] == p.Typed[j])
      v = std::min(v, w.rows[i - 2][j - 2] + kEditCosts.Swap);
    row[j] = v;
    best = std::min(best, v);
    if (v <= budget) alive |= 1u << j;
  }
  w.rowMin[i] = best;
  w.alive[i] = alive;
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
bool OutOfReach(const Walk& w, int i, uint8_t c) {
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
    FillRow(w, depth);
    if ((x.Flags & kWordEnd) && w.rows[depth][n] <= w.plan->Budget)
      (*w.found)(PathText(w, depth), w.rows[depth][n]);
    if (x.Child != 0 && depth < kBestMaxDepth && WorthDescending(w, depth))
      ScanNode(w, x.Child, depth + 1, w.last);
    if (x.Flags & kLastOfNode) return;
  }
}

}  // namespace

namespace {

void AddRule(CWalkPlan& plan, const char* meant, const char* typed, int16_t cost) {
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
  for (int k = 0; k < kSoundSpellingCount; ++k) {
    const CSoundSpelling& s = kSoundSpellings[k];
    AddRule(Plan, s.Meant, s.Typed, s.Cost);
    AddRule(Plan, s.Typed, s.Meant, s.Cost);
  }
}

namespace {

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
  w.path[0] = 0xFF;
  w.rows[0][0] = 0;
  for (int j = 1; j <= Plan.Length; ++j) w.rows[0][j] = w.rows[0][j - 1] + Plan.Ins[j];
  w.rowMin[0] = 0;
  w.alive[0] = 0;
  for (int j = 0; j <= Plan.Length; ++j) {
    if (w.rows[0][j] <= Plan.BudgetAt[0]) w.alive[0] |= 1u << j;
  }
}

}  // namespace

void WalkSection(CEngine* Engine, CBlock* Block, const CWalkPlan& Plan, int64_t& ReadsLeft,
                 const BestSink& Found) {
  Walk w;
  int32_t imaged = 0;
  const uint8_t* image = SectionImage(Engine, Block, imaged);
  StartWalk(w, Engine, Block, image, image ? imaged : LastEntryOf(Block), Plan, ReadsLeft, Found);
  ScanNode(w, 1, 1, w.last);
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
    ScanNode(w, Job.First, 1, Job.End);
    return;
  }
  // Root entry Root as ScanNode takes it, then only entries First..End of its child node.
  --ReadsLeft;
  CEntry x = Fetch(w, Job.Root);
  uint8_t c = x.Flags & kLetterMask;
  if (ReadsLeft < 0 || OutOfReach(w, 1, c)) return;
  w.path[1] = c;
  FillRow(w, 1);
  int n = Plan.Length;
  if (Job.Head && (x.Flags & kWordEnd) && w.rows[1][n] <= Plan.Budget)
    Found(PathText(w, 1), w.rows[1][n]);
  if (1 < kBestMaxDepth && WorthDescending(w, 1)) ScanNode(w, Job.First, 2, Job.End);
}
