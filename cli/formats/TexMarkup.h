// TeX and LaTeX markup, read the way ispell's TeX mode reads it: commands, their option
// arguments, the arguments that are names rather than prose (labels, references, packages,
// files, environments), math, verbatim text and comments are hidden; the prose between them
// and in the text arguments of other commands (\emph{...}, \section{...}) stays.
#pragma once

#include <string>

namespace lexmoor {

// Hides markup in a text given piece by piece (the lines of a pipe, or a whole document at
// once), keeping what a piece leaves open (math, an environment, an argument) for the next.
class TexMarkup {
 public:
  // Overwrites every byte of TEXT from FROM on that is markup with a blank; line ends and the
  // text's length stay.
  void Hide(std::string& text, size_t from = 0);
  // Forgets whatever was left open.
  void Reset() { *this = TexMarkup(); }

 private:
  size_t Command(std::string& text, size_t at);
  size_t Begin(std::string& text, size_t at);
  size_t SkipUntilClose(std::string& text, size_t at);
  size_t SkipGroup(std::string& text, size_t at);

  std::string until_;         // everything is hidden up to and including this (math, verbatim)
  int groupDepth_ = 0;        // inside a hidden {...} or [...] group: its depth
  char groupClose_ = 0;       // '}' or ']' for that group
  int argumentsLeft_ = 0;     // hidden {...} arguments the last command still takes
  bool optionsNext_ = false;  // a [...] option may follow the last command or argument
};

}  // namespace lexmoor
