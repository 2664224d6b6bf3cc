// Suggestion requests. Each returns the engine's ResultList, best first, at most Maximum
// entries, each in the letter case of Word and with its apostrophes (a ’ in Word is looked
// for as ', and a word with ’ gets suggestions with ’); the list stays the engine's.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lexmoor/Engine.h"

namespace lexmoor {

// The most entries a request can return.
constexpr int kMaxCandidates = 255;

// Candidates ranked by likeness to common typing errors.
const StringList& SuggestCloseMatch(CEngine* Engine, const std::string& Word, int Maximum);
// Candidates ranked by likeness of sound (letter-to-sound rules).
const StringList& SuggestPhoneme(CEngine* Engine, const std::string& Word, int Maximum);
// The third kind: candidates within a few weighted edits of the word, or sounding like it,
// ranked by how common the error and the word are. At most Maximum (0..255) words, each once;
// the same word and dictionaries always give the same list.
const StringList& SuggestBest(CEngine* Engine, const std::string& Word, int Maximum);

// Replacement in the letter case of Word, as suggestions are spelt: all capitals when Word has
// no lower-case letter, otherwise each letter in the case of Word's letter at its place.
std::string InLetterCaseOf(std::string Replacement, std::string_view Word);
// The first choice of SuggestBest and how far it leads: costs in hundredths of a plain typing
// error (lower is likelier), -1 where there is no such candidate. For tools that correct a
// word without asking, and so only when the first choice is clearly ahead.
struct BestLead {
  std::string First;
  int FirstCost = -1;
  int SecondCost = -1;
};
BestLead SuggestBestLead(CEngine* Engine, const std::string& Word);
// SuggestBest's first Maximum choices with their costs, as for SuggestBestLead.
struct ScoredSuggestion {
  std::string Text;
  int Cost = -1;
};
std::vector<ScoredSuggestion> SuggestBestScored(CEngine* Engine, const std::string& Word,
                                                int Maximum);

// What the rankings measure, for tools that show it.
// Likeness 0..100 of two texts (each cut to 30 characters): twice the characters found in
// common runs, over the sum of the lengths. Not symmetric. Allocates nothing.
int16_t Similarity(std::string_view Candidate, std::string_view Word);
// The phoneme string of Text (capitalised, folded, one blank appended); always ends with a
// blank. Any length.
std::string WordToPhonemes(std::string_view Text);
// The four-place key that prunes the walks, shown as text: the first letter, then the codes
// 1-7 (or characters kept as they are), '0' where the word has no more.
std::string SoundKeyText(const std::string& Word);

}  // namespace lexmoor
