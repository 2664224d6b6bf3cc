// The words of a document: a word starts at a letter and runs over letters and apostrophes;
// digits, hyphens and every other byte end it. Text is Windows-1252, in which kForeignLetter
// stands for any letter the code page lacks, so Unicode letters decide where words end. The
// window's check, lxm check and the pipe all find words through this rule, so they always agree.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace lexmoor {

// Bits of WordKinds: one table load tells a scan all it needs about a byte.
inline constexpr uint8_t kLetterKind = 1, kWordKind = 2, kLineEndKind = 4;

namespace detail {
constexpr std::array<uint8_t, 256> MakeWordKinds() {
  std::array<uint8_t, 256> kinds{};
  auto letters = [&](int from, int to) {
    for (int c = from; c <= to; ++c) kinds[static_cast<size_t>(c)] = kLetterKind | kWordKind;
  };
  // × (0xD7) and ÷ (0xF7) sit among the accented letters but are none.
  letters('A', 'Z'), letters('a', 'z'), letters(0xC0, 0xD6), letters(0xD8, 0xF6);
  letters(0xF8, 0xFF);
  for (int c : {0x8A, 0x8C, 0x9A, 0x9C, 0x9F}) letters(c, c);
  letters(0x81, 0x81);  // kForeignLetter (Cp1252.h): a letter the code page lacks
  kinds['\''] = kWordKind;
  kinds['\n'] = kLineEndKind;
  return kinds;
}
}  // namespace detail

inline constexpr std::array<uint8_t, 256> WordKinds = detail::MakeWordKinds();

// A letter: where a word can start.
constexpr bool IsWordLetter(unsigned char c) {
  return WordKinds[c] & kLetterKind;
}
// A letter or an apostrophe: what a word runs over.
constexpr bool IsWordChar(unsigned char c) {
  return WordKinds[c] & kWordKind;
}

// Where a word lies in a text, in bytes from its start.
struct WordSpan {
  size_t Offset = 0;
  size_t Length = 0;  // 0: no word
};

// The first word that starts at `from` or later. With none, Length is 0 and Offset is where the
// search stopped: the end of the text, or `from` when that lies beyond it.
WordSpan FindWord(std::string_view text, size_t from);

// What may be stored as a word (in a dictionary or a word list): a letter, then letters with
// hyphens between two of them (x-ray) and apostrophes (', `, the typographic one) each after
// a letter (don't, goin', as the word rule reads them). So never a lone mark, a space, a
// control or any other character; the empty text is no word.
bool IsWholeWord(std::string_view word);

}  // namespace lexmoor
