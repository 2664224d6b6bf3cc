#include "suggest/CandidateList.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "lexmoor/CharTables.h"
#include "lexmoor/WordRule.h"

namespace lexmoor {

namespace {

struct Texts {
  const unsigned char* s1;
  int len1;
  const unsigned char* s2;
  int len2;
  // Per character, the positions of text 2 that hold it (bit p - 1 for position p); only the
  // characters of the two texts are filled in.
  uint32_t* where2;
  // 1-based access, as the search below counts positions.
  unsigned char At1(int i) const { return s1[i - 1]; }
  unsigned char At2(int j) const { return s2[j - 1]; }
  // Positions lo..hi of text 2 (lo >= 1, hi <= 30) that hold the character at i of text 1.
  uint32_t Matches(int i, int lo, int hi) const {
    if (lo > hi) return 0;
    uint32_t range = ((1u << hi) - 1) & ~((1u << (lo - 1)) - 1);
    return where2[At1(i)] & range;
  }
};

// Counts the characters of runs common to s1[a..b] and s2[c..d]: the first longest run found,
// then the pieces right and left of it. Finding a run lowers the scan bounds, which can cut
// later runs short; the score depends on exactly that. The inner scan steps from one position
// of text 2 holding s1[i] to the next: the positions between compare unequal and change nothing.
int CommonRuns(const Texts& t, int a, int b, int c, int d) {
  if (a == b || c == d) return 0;
  int best = 0, bestI = 0, bestJ = 0;
  int bound1 = b, bound2 = d;
  int i = a - 1;
  while (i < bound1) {
    ++i;
    int j = c - 1;
    // i can pass the end of text 1 after a run; then nothing more compares equal.
    while (j < bound2 && i >= 1 && i <= t.len1) {
      uint32_t next = t.Matches(i, j + 1, bound2);
      if (next == 0) break;
      j = std::countr_zero(next) + 1;
      int run = 0;
      while (i + run <= bound1 && j + run <= bound2 && t.At1(i + run) == t.At2(j + run)) ++run;
      if (run > best) {
        best = run, bestI = i, bestJ = j;
        bound1 = b - run - 1;
        bound2 = d - run - 1;
        i += run;
      }
      j += run;
    }
  }
  if (best == 0) return 0;
  return 2 * best + CommonRuns(t, bestI + best, b, bestJ + best, d) +
         CommonRuns(t, a, bestI - 1, c, bestJ - 1);
}

// std::popcount without the instruction set that has it is a library call; this is inline.
int BitCount(uint32_t x) {
  x = x - ((x >> 1) & 0x55555555u);
  x = (x & 0x33333333u) + ((x >> 2) & 0x33333333u);
  x = (x + (x >> 4)) & 0x0F0F0F0Fu;
  return static_cast<int>((x * 0x01010101u) >> 24);
}

// The characters MatchCase steps over pairs of: the word rule's, and × as well.
bool IsCandidateLetter(unsigned char c) {
  return IsWordChar(c) || c == 0xD7;
}

}  // namespace

int16_t Similarity(std::string_view Candidate, std::string_view Word) {
  Texts t{reinterpret_cast<const unsigned char*>(Candidate.data()),
          static_cast<int>(std::min<size_t>(Candidate.size(), kCandidateLength)),
          reinterpret_cast<const unsigned char*>(Word.data()),
          static_cast<int>(std::min<size_t>(Word.size(), kCandidateLength)), nullptr};
  if (t.len1 + t.len2 == 0) return 0;
  uint32_t where2[256];
  for (int i = 0; i < t.len1; ++i) where2[t.s1[i]] = 0;
  for (int j = 0; j < t.len2; ++j) where2[t.s2[j]] = 0;
  for (int j = 0; j < t.len2; ++j) where2[t.s2[j]] |= 1u << j;
  t.where2 = where2;
  int matched = CommonRuns(t, 1, t.len1, 1, t.len2);
  return static_cast<int16_t>(matched * 100 / (t.len1 + t.len2));
}

CTextCounts CountCharacters(std::string_view Word) {
  CTextCounts counts;
  counts.Length = static_cast<int>(std::min<size_t>(Word.size(), kCandidateLength));
  for (int k = 0; k < counts.Length; ++k) ++counts.Count[static_cast<unsigned char>(Word[k])];
  return counts;
}

int SharedCount(std::string_view Candidate, const CTextCounts& Word) {
  int len1 = static_cast<int>(std::min<size_t>(Candidate.size(), kCandidateLength));
  const auto* s = reinterpret_cast<const unsigned char*>(Candidate.data());
  // Only the counters of the candidate's own characters are used, so only they are cleared.
  uint8_t used[256];
  for (int k = 0; k < len1; ++k) used[s[k]] = 0;
  int shared = 0;
  for (int k = 0; k < len1; ++k) {
    uint8_t& n = used[s[k]];
    if (n < Word.Count[s[k]]) ++n, ++shared;
  }
  return shared;
}

int16_t BoundOfShared(int Shared, int Length1, int Length2) {
  if (Length1 + Length2 == 0) return 0;
  return static_cast<int16_t>(2 * Shared * 100 / (Length1 + Length2));
}

int16_t SimilarityBound(std::string_view Candidate, const CTextCounts& Word) {
  int len1 = static_cast<int>(std::min<size_t>(Candidate.size(), kCandidateLength));
  return BoundOfShared(SharedCount(Candidate, Word), len1, Word.Length);
}

int16_t SimilarityBound(std::string_view Candidate, std::string_view Word) {
  return SimilarityBound(Candidate, CountCharacters(Word));
}

CTextPlaces PlacesOf(std::string_view Word) {
  CTextPlaces places;
  places.Length = static_cast<int>(std::min<size_t>(Word.size(), kCandidateLength));
  for (int j = 0; j < places.Length; ++j)
    places.Where[static_cast<unsigned char>(Word[j])] |= 1u << j;
  return places;
}

int16_t SubsequenceBound(std::string_view Candidate, const CTextPlaces& Word) {
  int len1 = static_cast<int>(std::min<size_t>(Candidate.size(), kCandidateLength));
  // Bit-parallel: a position of Word is 0 in v once it ends a step of the longest common
  // subsequence so far.
  uint32_t v = ~0u;
  for (int k = 0; k < len1; ++k) {
    uint32_t u = v & Word.Where[static_cast<unsigned char>(Candidate[k])];
    v = (v + u) | (v - u);
  }
  uint32_t mask = Word.Length == 32 ? ~0u : (1u << Word.Length) - 1;
  int common = BitCount(~v & mask);
  return BoundOfShared(common, len1, Word.Length);
}

void OfferCandidate(CCandidateList& List, std::string_view Text, int16_t Score) {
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
    if (List.Entries[p].Score < Score) {
      int kept = std::min<int>(List.Count, List.Capacity - 1);  // the last entry may fall out
      std::move_backward(List.Entries + p, List.Entries + kept, List.Entries + kept + 1);
      List.Entries[p] = c;
      List.Count = static_cast<uint16_t>(std::min<int>(List.Count + 1, List.Capacity));
      return;
    }
  }
}

void MatchCase(std::string& Candidate, std::string_view Model) {
  auto model = [&](size_t k) { return static_cast<unsigned char>(Model[k]); };
  auto cand = [&](size_t m) { return static_cast<unsigned char>(Candidate[m]); };
  if (std::none_of(Model.begin(), Model.end(),
                   [](char c) { return IsLowerCase(static_cast<unsigned char>(c)); }))
    return;
  for (char& c : Candidate) c = static_cast<char>(LowCaseChar(static_cast<unsigned char>(c)));
  size_t k = 0, m = 0;
  while (k < Model.size() && m < Candidate.size()) {
    while (k + 1 < Model.size() && !IsCandidateLetter(model(k))) ++k;
    while (m + 1 < Candidate.size() && !IsCandidateLetter(cand(m))) ++m;
    if (IsCapital(model(k))) Candidate[m] = static_cast<char>(UpCaseChar(cand(m)));
    ++k, ++m;
  }
}

std::string InLetterCaseOf(std::string Replacement, std::string_view Word) {
  if (std::none_of(Word.begin(), Word.end(),
                   [](char c) { return IsLowerCase(static_cast<unsigned char>(c)); }))
    return UpCaseWord(Replacement);
  MatchCase(Replacement, Word);
  return Replacement;
}

const StringList& PublishCandidates(CEngine* Engine, const CCandidateList& List,
                                    std::string_view Model, std::string_view Typed) {
  StringList& out = Engine->ResultList;
  out.Clear();
  out.SetMode(StringList::Mode::Unsorted);
  for (int p = 0; p < List.Count; ++p) {
    std::string text(List.Entries[p].View());
    MatchCase(text, Model);
    out.Add(InApostrophesOf(std::move(text), Typed));
  }
  return out;
}

}  // namespace lexmoor
