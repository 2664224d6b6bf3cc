// Typing-error suggestions, and the key-pruned search both suggestion kinds share.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/ReadBudget.h"
#include "lexmoor/Engine.h"
#include "lexmoor/Suggestions.h"
#include "suggest/CandidateList.h"
#include "suggest/SoundKey.h"

namespace lexmoor {

// Words longer than this are cut before a search.
constexpr int kMaxWordLength = 25;
// Deepest prefix the typing-error walk holds.
constexpr int kCloseMatchPrefix = 40;
// Entry reads one request may make. Real dictionaries stay far below it (a request on a
// 170,000-word dictionary reads 4,000 on average, 10,000 at most); it bounds the work when damaged
// child indices form cycles.
constexpr int64_t kEntryReadBudget = 200'000 / kReadBudgetDivisor;

// A candidate as it reaches a scoring step: its text, and what the typing-error kind scores,
// its first 30 characters without apostrophes, with how many of those W holds too (counted
// as multisets, for the cheap bound).
struct CCandidateView {
  std::string_view Text;
  std::string_view Bare;
  int Shared = 0;
};

struct CRequest;
// Scores one candidate and offers it to the request's list.
using ScoringStep = void (*)(CRequest& Request, const CCandidateView& Candidate);

struct CRequest {
  CEngine* Engine = nullptr;
  CCandidateList List;
  std::string Word;                      // W: capitals, at most 25 characters
  std::string Phonemes;                  // the word's phoneme string (sound-alike kind only)
  CTextCounts WordCounts;                // the characters of W
  CTextPlaces* PhonemePlaces = nullptr;  // where Phonemes holds each character
  CSoundKey Key{};
  int PrefixLimit = kCloseMatchPrefix;
  int64_t ReadsLeft = kEntryReadBudget;
  ScoringStep Score = nullptr;
  // Whether the scoring reads the candidate's Bare and Shared; without, the walk leaves them
  // empty.
  bool Bare = true;
  // Entries 1.. of the section being walked, when it is held whole in memory (see
  // SectionImage); otherwise entries come through the entry cache or the user snapshot.
  const uint8_t* Image = nullptr;
};

// The letters from a tree's root to the current node, with what the walk keeps up to date
// as it goes down and up, so that each candidate is handed over without a pass over it.
struct CPrefix {
  char Text[kCloseMatchPrefix + 1];  // room for one letter past the deepest prefix
  int Length = 0;
  CKeyBuilder Key;  // the key of Text so far, filled from the request's key
  // The first 30 letters of Text without apostrophes, and how many of them W holds too.
  char Bare[kCandidateLength];
  int BareLength = 0;
  int Shared = 0;
  uint8_t Used[256] = {};  // per character: how many of W's are taken by Bare
  bool Took[kCloseMatchPrefix + 1] = {};

  // Appends the letter at Text[Length]; Pop takes it off again.
  void Push(const CTextCounts& Word);
  void Pop();
  // The candidate Text + letter (the letter stored at Text[Length]).
  CCandidateView Extended(const CTextCounts& Word);
};

// The view of any text, its bare letters written to Buffer.
CCandidateView ViewOf(std::string_view Text, const CTextCounts& Word,
                      char (&Buffer)[kCandidateLength]);

// The word's own key, as a request computes it: cut to 25, capitals, filled with NUL.
CSoundKey SoundKeyOfWord(const std::string& Word);

// The search of a typing-error request, up to the hand-over: the scored candidates are left
// in Request.List. Returns the model word.
std::string SearchCloseMatch(CRequest& Request, CEngine* Engine, const std::string& Word,
                             int Maximum);

// Sets up a request: list capacity, the word cut and in capitals. Returns the model word.
std::string StartRequest(CRequest& Request, CEngine* Engine, const std::string& Word, int Maximum);
// One pass per first-letter alternative over every section, then the two-word readings.
void GatherCandidates(CRequest& Request);
// The same for the typing-error kind, with the passes over sections held in memory walked and
// scored apart (on several threads) and offered to the list in pass order: the list, and the
// reads the request counts, come out as GatherCandidates makes them.
void GatherCloseMatch(CRequest& Request);
// A whole search: StartRequest, then (for a word that is not empty) Prepare sets the kind's
// scoring before Gather. Returns the model word.
std::string RunRequest(CRequest& Request, CEngine* Engine, const std::string& Word, int Maximum,
                       void (*Prepare)(CRequest&), void (*Gather)(CRequest&) = GatherCandidates);

// Walks the node at entry Node of Block and whatever below it the key admits.
void CollectCandidates(CRequest& Request, CBlock* Block, int32_t Node, CPrefix& Prefix);
void ScoreCloseMatch(CRequest& Request, const CCandidateView& Candidate);
// Offers W read as two dictionary words with one blank between them.
void SplitCandidates(CRequest& Request);

}  // namespace lexmoor
