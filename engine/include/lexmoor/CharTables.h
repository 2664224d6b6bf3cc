// Character tables of code page 1252 shared by every engine operation.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace lexmoor {

namespace detail {
// The 64 letters of the dictionary files, by letter code.
inline constexpr unsigned char kLetters[64] = {
    'A',  'B',  'C',  'D',  'E',  'F',  'G',  'H',  'I',  'J',  'K',  'L',  'M',  'N',  'O',  'P',
    'Q',  'R',  'S',  'T',  'U',  'V',  'W',  'X',  'Y',  'Z',  0x27, 0x2D, 0x8A, 0x8C, 0x9F, 0xC0,
    0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xCB, 0xCC, 0xCD, 0xCE, 0xCF, 0xD0,
    0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD8, 0xD9, 0xDA, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF, 0xF0, 0x60};

constexpr std::array<unsigned char, 256> RepeatLetters() {
  std::array<unsigned char, 256> t{};
  for (int i = 0; i < 256; ++i) t[i] = kLetters[i % 64];
  return t;
}
}  // namespace detail

// The 64 letters written out four times, so that a whole entry flags byte (letter code plus
// the two mark bits) indexes it directly.
inline constexpr std::array<unsigned char, 256> Alphabet = detail::RepeatLetters();

constexpr unsigned char UpCaseChar(unsigned char c) {
  if (c < 0x80) return (c >= 'a' && c <= 'z') ? c - 0x20 : c;
  if (c == 0x9A) return 0x8A;
  if (c == 0x9C) return 0x8C;
  if (c == 0xFF) return 0x9F;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF0 && c != 0xF7) return c - 0x20;
  return c;
}

constexpr unsigned char LowCaseChar(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c + 0x20;
  if (c == 0x8A) return 0x9A;
  if (c == 0x8C) return 0x9C;
  if (c == 0x9F) return 0xFF;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD0 && c != 0xD7) return c + 0x20;
  return c;
}

namespace detail {
constexpr std::array<unsigned char, 256> FoldEveryByte() {
  std::array<unsigned char, 256> t{};
  for (int i = 0; i < 256; ++i) t[i] = UpCaseChar(static_cast<unsigned char>(i));
  return t;
}

// Each letter of Alphabet, and the small one of A-Z, gets its code; then the small
// accented letters get the codes of their capitals.
constexpr std::array<unsigned char, 256> CodeEveryByte() {
  std::array<unsigned char, 256> t{};
  for (int p = 0; p < 256; ++p) {
    unsigned char x = Alphabet[p];
    t[x] = static_cast<unsigned char>(p % 64);
    if (x >= 'A' && x <= 'Z') t[x + 0x20] = static_cast<unsigned char>(p % 64);
  }
  for (int c = 0xE0; c <= 0xEF; ++c) t[c] = static_cast<unsigned char>(c - 0xE0 + 31);
  for (int c = 0xF1; c <= 0xF6; ++c) t[c] = static_cast<unsigned char>(c - 0xF1 + 48);
  for (int c = 0xF8; c <= 0xFE; ++c) t[c] = static_cast<unsigned char>(c - 0xF8 + 54);
  t[0xFF] = 30;
  t[0x9A] = 28;
  t[0x9C] = 29;
  return t;
}
}  // namespace detail

// UpCaseTable[c] == UpCaseChar(c); LetterCode[c] == code 0..63 of UpCaseChar(c), 0 when the
// capital is not one of the 64 letters.
inline constexpr std::array<unsigned char, 256> UpCaseTable = detail::FoldEveryByte();
inline constexpr std::array<unsigned char, 256> LetterCode = detail::CodeEveryByte();

// Same length as s, every byte folded through UpCaseTable.
std::string UpCaseWord(const std::string& s);

// Letter case, for spelling a word in the case of another. A lower-case letter is one that
// upper-case folding changes; every other letter of a word (WordRule.h) but ß counts as a
// capital, Ð and ð among them, which have no case pair.
bool IsLowerCase(unsigned char c);
bool IsCapital(unsigned char c);

}  // namespace lexmoor
