// English letter-to-sound translation by the context rules of PhonemeRules.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "lexmoor/Suggestions.h"

namespace lexmoor {

// The same string cut to its first Limit characters, written to Out; returns its length.
// Stops translating once Limit characters are out.
size_t WordToPhonemes(std::string_view Text, char* Out, size_t Limit);

// Context tests on T, whose positions 1..T.size() are its characters; every position outside
// reads as NUL. P is the position just before (left) or just after (right) the matched letters.
bool MatchLeftContext(std::string_view Pattern, std::string_view T, int P);
bool MatchRightContext(std::string_view Pattern, std::string_view T, int P);

// Translations of texts met one after another, as a walk over a letter tree meets them. What
// the characters a text shares with the last one settle of its translation is kept, so only
// the rest is translated again: a rule is taken early only when it read no character past them.
class CPhonemePath {
 public:
  static constexpr int kLimit = 30;
  // WordToPhonemes(Text cut to 30) cut to 30; the view lasts until the next call.
  std::string_view Phonemes(std::string_view Text);

 private:
  // Where the translation of a prefix stands: the next position, the characters written.
  struct Step {
    int8_t Pos = 1;
    uint8_t Length = 0;
  };
  Step Advance(Step From, int Depth);

  char raw_[kLimit];
  char text_[kLimit + 1];  // folded capitals, then room for the closing blank
  char out_[kLimit];
  Step steps_[kLimit + 1];  // steps_[d]: of the first d characters
  int known_ = 0;           // steps_[0..known_] are of raw_
};

}  // namespace lexmoor
