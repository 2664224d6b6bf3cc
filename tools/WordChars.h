// The document word rule of lxm: a word starts at a letter and runs over letters and
// apostrophes; digits, hyphens and everything else end it. Text is Windows-1252.
#pragma once

#include <array>

struct WordChars {
  std::array<bool, 256> letter{}, wordChar{};
  constexpr WordChars() {
    auto set = [&](int from, int to) {
      for (int c = from; c <= to; ++c) letter[static_cast<size_t>(c)] = true;
    };
    set('A', 'Z'), set('a', 'z'), set(0xC0, 0xD6), set(0xD8, 0xF6), set(0xF8, 0xFF);
    for (int c : {0x8A, 0x8C, 0x9A, 0x9C, 0x9F}) set(c, c);
    wordChar = letter;
    wordChar['\''] = true;
  }
};
inline constexpr WordChars kWordChars;

// A word longer than this cannot be in any dictionary; it counts as unknown unread.
inline constexpr size_t kLongestWord = 1024;
