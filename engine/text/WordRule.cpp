#include "lexmoor/WordRule.h"

namespace lexmoor {

WordSpan FindWord(std::string_view text, size_t from) {
  size_t start = from;
  while (start < text.size() && !IsWordLetter(static_cast<unsigned char>(text[start]))) ++start;
  size_t end = start;
  while (end < text.size() && IsWordChar(static_cast<unsigned char>(text[end]))) ++end;
  return {start, end - start};
}

bool IsWholeWord(std::string_view word) {
  auto letter = [](char c) { return IsWordLetter(static_cast<unsigned char>(c)); };
  auto apostrophe = [](char c) { return c == '\'' || c == '`' || c == '\x92'; };
  if (word.empty() || !letter(word.front())) return false;
  for (size_t i = 1; i < word.size(); ++i) {
    char c = word[i];
    bool afterLetter = letter(word[i - 1]);
    if (c == '-' && !(afterLetter && i + 1 < word.size() && letter(word[i + 1]))) return false;
    if (apostrophe(c) && !afterLetter) return false;
    if (c != '-' && !apostrophe(c) && !letter(c)) return false;
  }
  return true;
}

}  // namespace lexmoor
