/*
 * Scores how alike two texts are and keeps the best-scoring candidates in a bounded list, highest
 * first. A scoring step can ask SimilarityBound and WouldDrop whether a candidate still has a
 * chance before it pays for the recursive run search behind Similarity. OfferCandidate then
 * inserts the text at its rank. When the walk is over, PublishCandidates copies the list into the
 * engine's ResultList, giving each text the letter case of the typed word.
 */
#include "CandidateList.h"

#include <algorithm>
#include <cstring>

#include "CharTables.h"

namespace {

struct Texts {
  const unsigned char* s1;
  int len1;
  const unsigned char* s2;
  int len2;
  // 1-based access, as the search below counts positions.
  unsigned char At1(int i) const { return s1[i - 1]; }
  unsigned char At2(int j) const { return s2[j - 1]; }
};

// Counts the characters of runs common to s1[a..b] and s2[c..d]: the first longest run found,
// then the pieces right and left of it. Finding a run lowers the scan bounds, which can cut
// later runs short; the score depends on exactly that.
int CommonRuns(const Texts& t, int a, int b, int c, int d) {
  // A piece of one character on either side counts nothing. An empty piece (b = a - 1) passes this
  // test but never enters the scan, so it gives 0 too.
  if (a == b || c == d) return 0;
  int best = 0, bestI = 0, bestJ = 0;
  int bound1 = b, bound2 = d;
  int i = a - 1;
  while (i < bound1) {
    ++i;
    int j = c - 1;
    while (j < bound2) {
      ++j;
      // i jumps past a run while this inner loop goes on, so it can stand one past the end of s1;
      // the test keeps At1 inside the text.
      if (i >= 1 && i <= t.len1 && t.At1(i) == t.At2(j)) {
        int run = 0;
        while (i + run <= bound1 && j + run <= bound2 && t.At1(i + run) == t.At2(j + run)) ++run;
        if (run > best) {
          best = run, bestI = i, bestJ = j;
          // The lowered bounds end the scan early and also limit how far a later run may reach.
          // For HOUSE and HORSE the run HO sets both to 5 - 2 - 1 = 2, which ends this scan; SE is
          // found by the call for the right piece.
          bound1 = b - run - 1;
          bound2 = d - run - 1;
          i += run;
        }
        j += run;
      }
    }
  }
  // Without a run there is no split point, and the right piece would keep the same upper ends and
  // never shrink.
  if (best == 0) return 0;
  // A run counts twice because it covers characters in both texts, so equal texts of two or more
  // characters reach 100 in Similarity.
  return 2 * best + CommonRuns(t, bestI + best, b, bestJ + best, d) +
         CommonRuns(t, a, bestI - 1, c, bestJ - 1);
}

bool InRanges(unsigned char c, std::initializer_list<std::pair<unsigned char, unsigned char>> r) {
  for (auto [lo, hi] : r)
    if (c >= lo && c <= hi) return true;
  return false;
}

bool IsLowerLetter(unsigned char c) {
  return InRanges(
      c, {{0x61, 0x7A}, {0x9A, 0x9A}, {0x9C, 0x9C}, {0xE0, 0xEF}, {0xF1, 0xF6}, {0xF8, 0xFF}});
}
// Not interchangeable with IsCandidateLetter: 0xF1 to 0xF6 are missing here, so MatchCase steps
// over them in the model but not in the candidate.
bool IsModelLetter(unsigned char c) {
  return InRanges(c, {{0x27, 0x27},
                      {0x41, 0x5A},
                      {0x61, 0x7A},
                      {0x8A, 0x8A},
                      {0x8C, 0x8C},
                      {0x9A, 0x9A},
                      {0x9C, 0x9C},
                      {0x9F, 0x9F},
                      {0xC0, 0xF0},
                      {0xF8, 0xFF}});
}
bool IsCandidateLetter(unsigned char c) {
  return InRanges(c, {{0x27, 0x27},
                      {0x41, 0x5A},
                      {0x61, 0x7A},
                      {0x8A, 0x8A},
                      {0x8C, 0x8C},
                      {0x9A, 0x9A},
                      {0x9C, 0x9C},
                      {0x9F, 0x9F},
                      {0xC0, 0xF6},
                      {0xF8, 0xFF}});
}
// 0xF0 counts as a capital here, and IsLowerLetter leaves it out to match.
bool IsCapital(unsigned char c) {
  return InRanges(c, {{0x41, 0x5A},
                      {0x8A, 0x8A},
                      {0x8C, 0x8C},
                      {0x9F, 0x9F},
                      {0xC0, 0xD6},
                      {0xD8, 0xDF},
                      {0xF0, 0xF0}});
}

}  // namespace

// Percentage from 0 to 100, rounded down, of the characters lying in common runs. HOUSE against
// HORSE matches HO and SE: 2 * (2 + 2) = 8 of 10 characters, giving 80.
int16_t Similarity(std::string_view Candidate, std::string_view Word) {
  Texts t{reinterpret_cast<const unsigned char*>(Candidate.data()),
          static_cast<int>(std::min<size_t>(Candidate.size(), kCandidateLength)),
          reinterpret_cast<const unsigned char*>(Word.data()),
          static_cast<int>(std::min<size_t>(Word.size(), kCandidateLength))};
  if (t.len1 + t.len2 == 0) return 0;
  int matched = CommonRuns(t, 1, t.len1, 1, t.len2);
  return static_cast<int16_t>(matched * 100 / (t.len1 + t.len2));
}

// Upper limit for Similarity in one pass over each text: it counts shared characters regardless of
// order, and common runs cannot use more than those. Both texts must be cut exactly as in
// Similarity for the limit to hold.
int16_t SimilarityBound(std::string_view Candidate, std::string_view Word) {
  size_t len1 = std::min<size_t>(Candidate.size(), kCandidateLength);
  size_t len2 = std::min<size_t>(Word.size(), kCandidateLength);
  if (len1 + len2 == 0) return 0;
  uint8_t left[256] = {};
  for (size_t k = 0; k < len2; ++k) ++left[static_cast<unsigned char>(Word[k])];
  int shared = 0;
  for (size_t k = 0; k < len1; ++k) {
    uint8_t& n = left[static_cast<unsigned char>(Candidate[k])];
    // Each character of Word is used up once, so a letter repeated in Candidate is not counted
    // more often than Word holds it.
    if (n > 0) --n, ++shared;
  }
  return static_cast<int16_t>(2 * shared * 100 / static_cast<int>(len1 + len2));
}

bool WouldDrop(const CandidateList& List, int16_t Score) {
  if (List.Count == 0) return false;
  if (List.Count < List.Capacity) return false;
  // A tie with the last entry is dropped, as OfferCandidate would do. Capacity 0 is tested first
  // because the index would otherwise be -1.
  return List.Capacity == 0 || List.Entries[List.Capacity - 1].Score >= Score;
}

void OfferCandidate(CandidateList& List, std::string_view Text, int16_t Score) {
  CCandidate c;
  c.Length = static_cast<uint8_t>(std::min<size_t>(Text.size(), kCandidateLength));
  std::memcpy(c.Text, Text.data(), c.Length);
  c.Score = Score;
  if (List.Count == 0) {
    List.Entries[0] = c;
    List.Count = 1;
    return;
  }
  for (int p = 0; p < List.Capacity; ++p) {
    if (p >= List.Count) {
      List.Entries[p] = c;
      ++List.Count;
      return;
    }
    // The strict comparison places a candidate behind earlier ones of equal score, so ties keep
    // their order of arrival.
    if (List.Entries[p].Score < Score) {
      int kept = std::min<int>(List.Count, List.Capacity - 1);  // the last entry may fall out
      // Moves backward because the ranges overlap. With 10 of 10 places taken, kept is 9: entries
      // p to 8 move up one place and entry 9 is overwritten.
      std::move_backward(List.Entries + p, List.Entries + kept, List.Entries + kept + 1);
      List.Entries[p] = c;
      List.Count = static_cast<uint16_t>(std::min<int>(List.Count + 1, List.Capacity));
      return;
    }
  }
}

// A model without lower-case letters leaves the candidate untouched. Otherwise the candidate is
// lowered and takes capitals from the model letter by letter, with other characters skipped on
// both sides: Ice-Cream turns ICE CREAM into Ice Cream. Letters beyond the model's length stay
// lower case.
void MatchCase(std::string& Candidate, std::string_view Model) {
  auto model = [&](size_t k) { return static_cast<unsigned char>(Model[k]); };
  auto cand = [&](size_t m) { return static_cast<unsigned char>(Candidate[m]); };
  if (std::none_of(Model.begin(), Model.end(),
                   [](char c) { return IsLowerLetter(static_cast<unsigned char>(c)); }))
    return;
  for (char& c : Candidate) c = static_cast<char>(LowCaseChar(static_cast<unsigned char>(c)));
  size_t k = 0, m = 0;
  while (k < Model.size() && m < Candidate.size()) {
    while (k + 1 < Model.size() && !IsModelLetter(model(k))) ++k;
    while (m + 1 < Candidate.size() && !IsCandidateLetter(cand(m))) ++m;
    if (IsCapital(model(k))) Candidate[m] = static_cast<char>(UpCaseChar(cand(m)));
    ++k, ++m;
  }
}

const StringList& PublishCandidates(CEngine* Engine, const CandidateList& List,
                                    std::string_view Model) {
  StringList& out = Engine->ResultList;
  out.Clear();
  // Unsorted mode keeps the entries in rank order.
  out.SetMode(StringList::Mode::Unsorted);
  for (int p = 0; p < List.Count; ++p) {
    std::string text(List.Entries[p].View());
    MatchCase(text, Model);
    out.Add(text);
  }
  return out;
}
