#include "lexmoor/WordRule.h"

namespace lexmoor {

WordSpan FindWord(std::string_view text, size_t from) {
  size_t start = from;
  while (start < text.size() && !IsWordLetter(static_cast<unsigned char>(text[start]))) ++start;
  size_t end = start;
  while (end < text.size() && IsWordChar(static_cast<unsigned char>(text[end]))) ++end;
  return {start, end - start};
}

}  // namespace lexmoor
