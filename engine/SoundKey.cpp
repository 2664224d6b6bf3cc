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

void CKeyBuilder::Add(unsigned char c) {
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

bool CKeyBuilder::AgreesWith(const CSoundKey& Target) const {
  for (int k = 0; k < Filled; ++k)
    if (Key[k] != Target[k]) return false;
  return true;
}

// Dropping, coding and removing repeats in one sweep: the key keeps the first character and
// the first three distinct codes after it, in order.
CSoundKey SoundKey(std::string_view Text, const CSoundKey* Template) {
  CKeyBuilder b;
  if (Template) b.Key = *Template;
  for (size_t i = 0; i < Text.size() && b.Filled < 4; ++i)
    b.Add(static_cast<unsigned char>(Text[i]));
  return b.Key;
}
