// Which column lxm check reports for a word: editors read the number differently (Vim's
// quickfix and nano's linter as a byte offset, Emacs's compilation mode as a screen column).
#pragma once

#include <string_view>
#include <vector>

#include "lexmoor/Cp1252.h"

namespace lexmoor {

enum class ColumnUnit {
  Bytes,       // bytes of the file from the line's start (Vim's %c, nano)
  Display,     // screen columns: tabs to the next multiple of 8, wide characters two (Emacs)
  Characters,  // characters, a tab one
};

// "bytes", "display" or "characters"; false for any other name.
bool ParseColumnUnit(std::string_view name, ColumnUnit& unit);

// Where a word starts on its line, from 1, in the units that only the file's bytes tell.
struct ByteColumns {
  long Bytes = 1, Display = 1;
};

// Screen columns of a printable character: none for a combining mark or a format character,
// two for an East Asian wide one, else one.
int DisplayWidth(char32_t code);

// A column in UNIT, of a word CHARACTERS characters into its line and at AT.
long ColumnIn(ColumnUnit unit, long characters, ByteColumns at);

// Counts the columns of one line as a scan passes over its characters, piece by piece.
class ColumnCounter {
 public:
  void NewLine() { now_ = {}; }
  // Counts TEXT, which starts at offset AT of the input; FOREIGN tells the characters the
  // code page lacks (at input offsets), UTF8 whether the file's bytes are UTF-8 or cp1252.
  void Count(std::string_view text, size_t at, const std::vector<ForeignLetter>& foreign,
             bool utf8);
  ByteColumns Now() const { return now_; }

 private:
  ByteColumns now_;
};

}  // namespace lexmoor
