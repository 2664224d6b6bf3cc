// The characters that make up words in a document (cp1252).
#pragma once

#include <array>
#include <string>

namespace lexmoor {

namespace detail {
constexpr std::array<bool, 256> MakeLetterSet() {
  std::array<bool, 256> s{};
  for (int c = 'A'; c <= 'Z'; ++c) s[c] = s[c + 32] = true;
  for (int c : {0x8A, 0x8C, 0x9A, 0x9C, 0x9F}) s[c] = true;
  for (int c = 0xC0; c <= 0xFF; ++c) s[c] = c != 0xD7 && c != 0xF7;
  return s;
}
}  // namespace detail

inline constexpr std::array<bool, 256> LetterSet = detail::MakeLetterSet();

inline bool IsLetter(char c) {
  return LetterSet[static_cast<unsigned char>(c)];
}
inline bool IsWordChar(char c) {
  return c == '\'' || IsLetter(c);
}

// Column tests from 1; a column outside the text is neither.
inline bool IsLetterAt(const std::string& Text, int Col) {
  return Col >= 1 && Col <= static_cast<int>(Text.size()) && IsLetter(Text[Col - 1]);
}
inline bool IsWordCharAt(const std::string& Text, int Col) {
  return Col >= 1 && Col <= static_cast<int>(Text.size()) && IsWordChar(Text[Col - 1]);
}

}  // namespace lexmoor
