// Positions in an open document: the protocol counts lines and UTF-16 code units, the
// document is held as UTF-8.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lexmoor {

struct LspPosition {
  long Line = 0, Character = 0;
};

// The byte offsets at which the lines of a UTF-8 text start.
class LineIndex {
 public:
  explicit LineIndex(std::string_view text);
  // The byte offset of a position; one beyond the text or its line is taken as its end.
  size_t OffsetOf(LspPosition at) const;
  // The position of the character that comes COLUMN characters (code points) after the start
  // of LINE (both from 0), and that of the one LENGTH characters further on.
  void Span(long line, size_t column, size_t length, LspPosition& start, LspPosition& end) const;

 private:
  std::string_view text_;
  std::vector<size_t> starts_;
  size_t LineEnd(size_t line) const;
};

// Replaces the text between two positions (from the same reading of TEXT) with REPLACEMENT.
void ReplaceRange(std::string& text, LspPosition from, LspPosition to,
                  std::string_view replacement);

}  // namespace lexmoor
