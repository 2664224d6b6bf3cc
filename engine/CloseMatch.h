// Typing-error suggestions, and the key-pruned search both suggestion kinds share.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "CandidateList.h"
#include "Engine.h"
#include "SoundKey.h"
#include "Suggestions.h"

// Words longer than this are cut before a search.
constexpr int kMaxWordLength = 25;
// Deepest prefix the typing-error walk holds.
constexpr int kCloseMatchPrefix = 40;
// Entry reads one request may make. Real dictionaries stay far below it (a request on a
// 170,000-word dictionary reads 4,000 on average, 10,000 at most); it bounds the work when damaged
// child indices form cycles.
constexpr int64_t kEntryReadBudget = 200'000;

struct CRequest;
// Scores one candidate and offers it to the request's list.
using ScoringStep = void (*)(CRequest& Request, std::string_view Candidate);

struct CRequest {
  CEngine* Engine = nullptr;
  CandidateList List;
  std::string Word;      // W: capitals, at most 25 characters
  std::string Phonemes;  // the word's phoneme string (sound-alike kind only)
  CSoundKey Key{};
  int PrefixLimit = kCloseMatchPrefix;
  int64_t ReadsLeft = kEntryReadBudget;
  ScoringStep Score = nullptr;
};

struct CPrefix {
  char Text[kCloseMatchPrefix + 1];  // room for one letter past the deepest prefix
  int Length = 0;
  CKeyBuilder Key;  // the key of Text so far, filled from the request's key
};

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

// Walks the node at entry Node of Block and whatever below it the key admits.
void CollectCandidates(CRequest& Request, CBlock* Block, int32_t Node, CPrefix& Prefix);
void ScoreCloseMatch(CRequest& Request, std::string_view Candidate);
// Offers W read as two dictionary words with one blank between them.
void SplitCandidates(CRequest& Request);
