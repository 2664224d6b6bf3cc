#include "lexmoor/CharTables.h"

namespace lexmoor {

unsigned char UpCaseTable[256];
unsigned char LetterCode[256];

unsigned char UpCaseChar(unsigned char c) {
  if (c < 0x80) return (c >= 'a' && c <= 'z') ? c - 0x20 : c;
  if (c == 0x9A) return 0x8A;
  if (c == 0x9C) return 0x8C;
  if (c == 0xFF) return 0x9F;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF0 && c != 0xF7) return c - 0x20;
  return c;
}

unsigned char LowCaseChar(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c + 0x20;
  if (c == 0x8A) return 0x9A;
  if (c == 0x8C) return 0x9C;
  if (c == 0x9F) return 0xFF;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD0 && c != 0xD7) return c + 0x20;
  return c;
}

std::string UpCaseWord(const std::string& s) {
  std::string w(s);
  for (char& ch : w) ch = static_cast<char>(UpCaseTable[static_cast<unsigned char>(ch)]);
  return w;
}

void BuildCharTables() {
  for (int i = 0; i < 256; ++i) UpCaseTable[i] = UpCaseChar(static_cast<unsigned char>(i));
  for (int i = 0; i < 256; ++i) LetterCode[i] = 0;
  for (int p = 0; p < 256; ++p) {
    unsigned char x = Alphabet[p];
    LetterCode[x] = static_cast<unsigned char>(p % 64);
    if (x >= 'A' && x <= 'Z') LetterCode[x + 0x20] = static_cast<unsigned char>(p % 64);
  }
  for (int c = 0xE0; c <= 0xEF; ++c) LetterCode[c] = static_cast<unsigned char>(c - 0xE0 + 31);
  for (int c = 0xF1; c <= 0xF6; ++c) LetterCode[c] = static_cast<unsigned char>(c - 0xF1 + 48);
  for (int c = 0xF8; c <= 0xFE; ++c) LetterCode[c] = static_cast<unsigned char>(c - 0xF8 + 54);
  LetterCode[0xFF] = 30;
  LetterCode[0x9A] = 28;
  LetterCode[0x9C] = 29;
}

}  // namespace lexmoor
