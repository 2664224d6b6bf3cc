// First letters a typing-error or sound-alike search tries for a word.
#pragma once

#include <string_view>

namespace lexmoor {

// The letters to try, in order, for a word beginning with c (a capital): the letter itself
// and its neighbours on the keyboard or in sound; c alone when it has no row.
std::string_view FirstLetterAlternatives(unsigned char c);

}  // namespace lexmoor
