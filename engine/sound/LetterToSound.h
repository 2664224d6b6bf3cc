// English letter-to-sound translation by the context rules of PhonemeRules.
#pragma once

#include <cstddef>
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

}  // namespace lexmoor
