// Conversion between UTF-8 text and the engine's Windows-1252 bytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lexmoor {

// True when the bytes are well-formed UTF-8.
bool IsValidUtf8(std::string_view bytes);
// UTF-8 to cp1252; a character the code page lacks becomes `missing` (a non-letter).
std::string Utf8ToCp1252(std::string_view utf8, char missing = '?');
// cp1252 to UTF-8; the five bytes the code page leaves undefined map to U+0081 etc.
std::string Cp1252ToUtf8(std::string_view cp1252);
// Reads outside text: UTF-8 when valid, else taken as cp1252 already.
std::string DecodeToCp1252(std::string_view bytes, char missing = '?');

// Stands in cp1252 text for a letter the code page lacks (Ł, ő, a combining accent), so that
// the word rule keeps a word like Łódź whole; no dictionary can hold a word that has it. The
// byte is one of the five the code page leaves undefined.
inline constexpr char kForeignLetter = '\x81';

// A character the code page lacks, at its character offset in the decoded text: a letter
// kForeignLetter stands for, or another character that `missing` stands for (kept so that
// columns in the file's own bytes can be told).
struct ForeignLetter {
  size_t At = 0;
  char32_t Code = 0;
};

// Text decoded for checking: one cp1252 byte per character, and the characters the code page
// lacks, in order of offset.
struct CheckText {
  std::string Text;
  std::vector<ForeignLetter> Foreign;
};

// True when the code point is a letter (or a combining mark, which belongs to the letter
// before it) that cp1252 lacks. Han, Hiragana, Katakana and Hangul are none: their runs make
// no words, so that Chinese, Japanese and Korean text is passed over.
bool IsForeignLetter(char32_t code);
// UTF-8 to text for checking: a letter the code page lacks becomes kForeignLetter, any other
// character it lacks (or a malformed byte, or a C1 control) `missing`. Offsets in Foreign
// start at `base`, so that blocks of one document can share one numbering.
void Utf8ToCheckText(std::string_view utf8, CheckText& out, char missing = '?', size_t base = 0);
// The UTF-8 spelling of a slice of decoded text that starts at offset `at`, with the letters
// that kForeignLetter stands for restored.
std::string CheckTextToUtf8(std::string_view slice, size_t at,
                            const std::vector<ForeignLetter>& foreign);
// True when a word holds a letter that no dictionary can hold.
bool HasForeignLetter(std::string_view word);

}  // namespace lexmoor
