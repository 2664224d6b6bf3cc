// The bounded best-first list both suggestion kinds fill, and its likeness score.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "lexmoor/Engine.h"
#include "lexmoor/Suggestions.h"

namespace lexmoor {

// Longest text a candidate keeps.
constexpr int kCandidateLength = 30;

struct CCandidate {
  char Text[kCandidateLength];
  uint8_t Length = 0;
  int16_t Score = 0;

  std::string_view View() const { return {Text, Length}; }
};

struct CCandidateList {
  CCandidate Entries[kMaxCandidates];  // 0-based here; Entries[0] is the best
  uint16_t Count = 0;
  uint8_t Capacity = 0;
};

// The characters of a text (cut to 30), counted once for the many bounds taken against it.
struct CTextCounts {
  uint8_t Count[256] = {};
  int Length = 0;
};
CTextCounts CountCharacters(std::string_view Word);

// A score Similarity(Candidate, Word) never exceeds: twice the characters the texts share
// (as multisets), over the sum of the lengths. Cheap; lets a full list skip hopeless scoring.
int16_t SimilarityBound(std::string_view Candidate, const CTextCounts& Word);
// The parts of that bound: how many characters of Candidate (cut to 30) Word holds too, and
// the bound from that count and the two lengths.
int SharedCount(std::string_view Candidate, const CTextCounts& Word);
int16_t BoundOfShared(int Shared, int Length1, int Length2);
int16_t SimilarityBound(std::string_view Candidate, std::string_view Word);
// Per character, the positions of a text (cut to 30) that hold it: bit p - 1 for position p.
struct CTextPlaces {
  uint32_t Where[256] = {};
  int Length = 0;
};
CTextPlaces PlacesOf(std::string_view Word);
// A tighter bound, from the longest common subsequence of the two texts: the runs Similarity
// counts lie in order in both texts, so they never hold more characters than it.
int16_t SubsequenceBound(std::string_view Candidate, const CTextPlaces& Word);
// True when a new candidate can only get in by scoring more than the last entry.
inline bool IsFull(const CCandidateList& List) {
  return List.Count != 0 && List.Count >= List.Capacity;
}
// True when OfferCandidate would drop a candidate of this score (the list is full and no
// entry scores less). Inline: the walks ask it for nearly every candidate.
inline bool WouldDrop(const CCandidateList& List, int16_t Score) {
  return IsFull(List) && (List.Capacity == 0 || List.Entries[List.Capacity - 1].Score >= Score);
}

// Inserts before the first entry scoring strictly less; the first candidate is always kept.
void OfferCandidate(CCandidateList& List, std::string_view Text, int16_t Score);

// Rewrites Candidate so that its letters follow the letter case of Model.
void MatchCase(std::string& Candidate, std::string_view Model);

// Refills the engine's ResultList (unsorted) with the entries, best first, in Model's case
// and with the apostrophes of Typed, the word as the caller gave it.
const StringList& PublishCandidates(CEngine* Engine, const CCandidateList& List,
                                    std::string_view Model, std::string_view Typed);

}  // namespace lexmoor
