// The document word rule of lxm: a word starts at a letter and runs over letters and
// apostrophes; digits, hyphens and everything else end it. Text is Windows-1252.
#pragma once

#include <array>
#include <cstdint>

namespace lexmoor {

// Bits of WordChars::kind: one table load tells a scan all it needs about a byte.
constexpr uint8_t kLetterKind = 1, kWordKind = 2, kLineEndKind = 4;

struct WordChars {
  std::array<bool, 256> letter{}, wordChar{};
  std::array<uint8_t, 256> kind{};
  constexpr WordChars() {
    auto set = [&](int from, int to) {
      for (int c = from; c <= to; ++c) letter[static_cast<size_t>(c)] = true;
    };
    set('A', 'Z'), set('a', 'z'), set(0xC0, 0xD6), set(0xD8, 0xF6), set(0xF8, 0xFF);
    for (int c : {0x8A, 0x8C, 0x9A, 0x9C, 0x9F}) set(c, c);
    wordChar = letter;
    wordChar['\''] = true;
    for (size_t c = 0; c < 256; ++c)
      kind[c] = static_cast<uint8_t>((letter[c] ? kLetterKind : 0) | (wordChar[c] ? kWordKind : 0));
    kind['\n'] = kLineEndKind;
  }
};
inline constexpr WordChars kWordChars;

// A word longer than this cannot be in any dictionary; it counts as unknown unread.
inline constexpr size_t kLongestWord = 1024;

}  // namespace lexmoor
