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

// UpCaseTable[c] == UpCaseChar(c); LetterCode[c] == code 0..63 of UpCaseChar(c), 0 when the
// capital is not one of the 64 letters. Filled by CreateEngine.
extern unsigned char UpCaseTable[256];
extern unsigned char LetterCode[256];

unsigned char UpCaseChar(unsigned char c);
unsigned char LowCaseChar(unsigned char c);
// Same length as s, every byte folded through UpCaseTable.
std::string UpCaseWord(const std::string& s);

// Builds UpCaseTable and LetterCode; the same content every time.
void BuildCharTables();

// Letter case, for spelling a word in the case of another. A lower-case letter is one that
// upper-case folding changes; every other letter of a word (WordRule.h) counts as a capital,
// Ð, ß and ð among them, which have no case pair.
bool IsLowerCase(unsigned char c);
bool IsCapital(unsigned char c);

}  // namespace lexmoor
