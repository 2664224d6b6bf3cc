// The screen of the terminal check (ncurses): the word in its context, the numbered
// suggestions, the keys, and a line editor for a typed replacement.
#pragma once

#include <string>
#include <vector>

#include "CheckedFile.h"

namespace lexmoor {

class TerminalScreen {
 public:
  TerminalScreen() = default;
  ~TerminalScreen();
  TerminalScreen(const TerminalScreen&) = delete;
  TerminalScreen& operator=(const TerminalScreen&) = delete;

  // Takes the terminal (/dev/tty, so that standard input and output may be redirected);
  // false when there is none.
  bool Open(std::string& error);
  // Shows the word and its suggestions; returns the key pressed (a resize redraws).
  int Ask(const CheckedFile& file, const WordAt& word, const std::vector<std::string>& suggestions,
          const std::string& note);
  // Reads a line from empty (LineEditor tells the keys); false when the user cancels it.
  bool Prompt(const std::string& question, std::string& answer);
  // Asks a yes-or-no question; true only for y.
  bool Confirm(const std::string& question);

 private:
  void Draw(const CheckedFile& file, const WordAt& word,
            const std::vector<std::string>& suggestions, const std::string& note);
  void* screen_ = nullptr;  // SCREEN*
  FILE* in_ = nullptr;
  FILE* out_ = nullptr;
};

}  // namespace lexmoor
