// The one-line editor of a typed replacement: the text as UTF-8 with a cursor, changed one key
// at a time. Apart from the screen, so that key sequences can be tried without a terminal.
#pragma once

#include <cstddef>
#include <string>

namespace lexmoor {

// What a key does to the line; Insert carries the character typed.
struct LineKey {
  enum Kind { Insert, Backspace, Delete, Left, Right, Home, End, Clear, Accept, Cancel, Nothing };
  Kind What = Nothing;
  char32_t Character = 0;
};

// A key as curses reads it with get_wch: FUNCTION tells a KEY_* code from a character.
// Printable characters insert; Backspace (or Ctrl-H, DEL), Delete, the arrows, Home and End
// (or Ctrl-A, Ctrl-E) move and delete; Ctrl-U clears; Enter accepts; Escape, Ctrl-C and
// Ctrl-G cancel. Any other key does nothing.
LineKey KeyOfTerminal(bool function, unsigned code);

// A line being edited: Cursor is a byte offset into Text, always at a character's start.
struct LineState {
  std::string Text;
  size_t Cursor = 0;
};

enum class LineOutcome { Editing, Accepted, Cancelled };

// The line after KEY, and whether the edit goes on.
LineOutcome ApplyLineKey(LineState& line, LineKey key);

class LineEditor {
 public:
  // Starts empty: what is typed replaces the word, it is not added to it.
  LineOutcome Press(bool function, unsigned code) {
    return ApplyLineKey(line_, KeyOfTerminal(function, code));
  }
  const std::string& Text() const { return line_.Text; }
  size_t Cursor() const { return line_.Cursor; }

 private:
  LineState line_;
};

}  // namespace lexmoor
