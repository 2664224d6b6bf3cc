#include "SoundKey.h"

namespace {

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
constexpr std::array<unsigned char, 256> kKeyCodes = KeyCodes();

}  // namespace

CSoundKey SoundKey(std::string_view Text, const CSoundKey* Template) {
  CSoundKey key{};
  if (Template) key = *Template;
  if (Text.empty()) return key;
  // Dropping, coding and removing repeats in one sweep: the key keeps the first character and
  // the first three distinct codes after it, in order.
  key[0] = static_cast<unsigned char>(Text[0]);
  int filled = 1;
  for (size_t i = 1; i < Text.size() && filled < 4; ++i) {
    unsigned char code = kKeyCodes[static_cast<unsigned char>(Text[i])];
    if (code == kDropped) continue;
    bool seen = false;
    for (int k = 1; k < filled; ++k) seen = seen || key[k] == code;
    if (!seen) key[filled++] = code;
  }
  return key;
}
