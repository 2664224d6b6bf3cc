// The four-character key that prunes the suggestion walks.
#pragma once

#include <array>
#include <string_view>

namespace lexmoor {

// Key[0] is a letter; Key[1..3] are the codes 1-7 (or a few characters kept as they are),
// NUL where the text has no more codes.
using CSoundKey = std::array<unsigned char, 4>;

// A key built one character at a time: the first character, then each new code.
struct CKeyBuilder {
  CSoundKey Key{};  // places past Filled are the fill characters
  int Filled = 0;

  void Add(unsigned char c);
  // Add, for a key that agrees with Target so far: true when it still does (only a place
  // that c adds can differ).
  bool AddAgreeing(unsigned char c, const CSoundKey& Target);
};

// The first character and the next distinct codes of Text. Missing places are NUL when
// Template is null, otherwise the template's characters in those places.
CSoundKey SoundKey(std::string_view Text, const CSoundKey* Template);

namespace sound_key {

constexpr unsigned char kDropped = 0xFF;

// What each character becomes in a key after the first place: a code, itself, or dropped.
constexpr std::array<unsigned char, 256> KeyCodes() {
  std::array<unsigned char, 256> t{};
  for (int c = 0; c < 256; ++c) t[c] = static_cast<unsigned char>(c);
  auto set = [&t](std::string_view chars, unsigned char to) {
    for (char c : chars) t[static_cast<unsigned char>(c)] = to;
  };
  set("BFPV68"
      "\xDE"
      "\xDF",
      1);
  set("CGJKQSXZ3459"
      "\x8A"
      "\x8C"
      "\xC7",
      2);
  set("DT"
      "\xD0",
      3);
  set("L2", 4);
  set("MN"
      "\xD1",
      5);
  set("R", 6);
  set("'-`", 7);
  set("0", 'O');
  set("17", 'I');
  set("AEHIOUWY"
      "\x9F"
      "\xD8"
      "\xDD"
      "\xF0",
      kDropped);
  for (int c = 0xC0; c <= 0xC6; ++c) t[c] = kDropped;
  for (int c = 0xC8; c <= 0xCF; ++c) t[c] = kDropped;
  for (int c = 0xD2; c <= 0xD6; ++c) t[c] = kDropped;
  for (int c = 0xD9; c <= 0xDC; ++c) t[c] = kDropped;
  return t;
}
inline constexpr std::array<unsigned char, 256> kKeyCodes = KeyCodes();

}  // namespace sound_key

// Inline: the suggestion walks extend a key for every child they consider.
inline void CKeyBuilder::Add(unsigned char c) {
  using sound_key::kDropped;
  using sound_key::kKeyCodes;
  if (Filled == 0) {
    Key[Filled++] = c;
    return;
  }
  unsigned char code = kKeyCodes[c];
  if (Filled == 4 || code == kDropped) return;
  for (int k = 1; k < Filled; ++k)
    if (Key[k] == code) return;
  Key[Filled++] = code;
}

inline bool CKeyBuilder::AddAgreeing(unsigned char c, const CSoundKey& Target) {
  int before = Filled;
  Add(c);
  return Filled == before || Key[before] == Target[before];
}

}  // namespace lexmoor
