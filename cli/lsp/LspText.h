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

 private:
  std::string_view text_;
  std::vector<size_t> starts_;
  size_t LineEnd(size_t line) const;
};

// The UTF-16 columns of characters on one line (UTF-8, without its line end), counted on from
// the last one asked for: a line's words in order cost one pass over it, not one each.
class LineColumns {
 public:
  explicit LineColumns(std::string_view line);
  // The UTF-16 column of the character that comes CHARACTER code points after the line's
  // start; the line's end when that lies beyond it.
  long At(size_t character);

 private:
  std::string_view line_;
  size_t byte_ = 0, character_ = 0;
  long units_ = 0;
};

// Replaces the text between two positions (from the same reading of TEXT) with REPLACEMENT.
void ReplaceRange(std::string& text, LspPosition from, LspPosition to,
                  std::string_view replacement);

}  // namespace lexmoor
