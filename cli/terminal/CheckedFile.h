// A document being corrected in the terminal: its lines as UTF-8, a walk over their words,
// replacement in place, and the atomic save with an optional backup.
#pragma once

#include <string>
#include <vector>

#include "lexmoor/WordRule.h"

namespace lexmoor {

// Where a word lies: line index, and character offsets within the line.
struct WordAt {
  size_t Line = 0;
  size_t Column = 0;   // characters before the word
  size_t Length = 0;   // characters
  std::string Text;    // UTF-8
  std::string Cp1252;  // for the dictionaries (a letter they cannot hold as kForeignLetter)
};

class CheckedFile {
 public:
  // False with a reason when the file cannot be read.
  bool Load(const std::string& path, std::string& error);
  // The next word at or after (line, column) that the word rule, asking KNOWN, does not know;
  // false at the end of the text. QUOTES follows the quotations of the line (a search from
  // a line's start begins it afresh).
  bool FindUnknown(size_t line, size_t column, QuoteTracker& quotes, const KnownFn& known,
                   WordAt& word) const;
  // Replaces the word by text (UTF-8); false when the file's encoding cannot hold it.
  bool Replace(const WordAt& word, const std::string& text);
  // True when the file's encoding can hold the text.
  bool CanHold(const std::string& text) const;
  const std::vector<std::string>& Lines() const { return lines_; }
  bool Changed() const { return changes_ > 0; }
  // How many replacements were made since the file was read.
  size_t Changes() const { return changes_; }
  // Writes a temporary file beside the original, flushes it to disk and renames it over the
  // original, keeping its mode; with backup, the original is kept as PATH.bak first.
  bool Save(bool backup, std::string& error) const;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  std::vector<std::string> lines_;  // without their line ends
  std::string lineEnd_ = "\n";
  bool finalEnd_ = true;  // the last line ends in a line end
  bool utf8_ = true;
  size_t changes_ = 0;
};

}  // namespace lexmoor
