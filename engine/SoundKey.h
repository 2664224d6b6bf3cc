// The four-character key that prunes the suggestion walks.
#pragma once

#include <array>
#include <string_view>

// Key[0] is a letter; Key[1..3] are the codes 1-7 (or a few characters kept as they are),
// NUL where the text has no more codes.
using CSoundKey = std::array<unsigned char, 4>;

// A key built one character at a time: the first character, then each new code.
struct CKeyBuilder {
  CSoundKey Key{};  // places past Filled are the fill characters
  int Filled = 0;

  void Add(unsigned char c);
  // True when the places filled so far agree with Target.
  bool AgreesWith(const CSoundKey& Target) const;
};

// The first character and the next distinct codes of Text. Missing places are NUL when
// Template is null, otherwise the template's characters in those places.
CSoundKey SoundKey(std::string_view Text, const CSoundKey* Template);
