// lxm check --fix: corrects, in place, the unknown words that are plainly typing errors.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "FileCheck.h"
#include "lexmoor/Engine.h"

namespace lexmoor {

// How often each word stands in the files checked, code and markup included, in any case: a
// word written more than once is a term of the text, not a slip.
class WordCounts {
 public:
  // Counts the words of a file's bytes (UTF-8, or Windows-1252 when they are not).
  void CountText(std::string_view bytes);
  // How often the word (UTF-8) stands on its own, in any case; a part of a longer identifier
  // does not count.
  unsigned Of(std::string_view word) const;

 private:
  std::unordered_map<std::string, unsigned> counts_;
};

// A correction: the word found at Line and Column (cp1252; At in the file's bytes and on
// screen) and what replaces it; Finding is its place among the file's findings.
struct Fix {
  long Line = 0, Column = 0;
  std::string Word, Replacement;
  ByteColumns At;
  size_t Finding = 0;
};

class FixChooser {
 public:
  FixChooser(CEngine* main, const WordCounts& counts) : main_(main), counts_(counts) {}
  // The findings worth correcting, in their order: a word that stands once in all the files,
  // in lower case or capitalised (after a sentence's end, which ApplyFixes sees), no term
  // (IsTerm) nor another country's spelling, whose best suggestion is a likely typing error
  // of it and leads the others clearly. Suggestions the files use elsewhere count as likelier;
  // only they are taken for more than one cheap edit.
  std::vector<Fix> Choose(const std::vector<Finding>& found);

 private:
  std::string Correction(const std::string& word);
  bool IsTerm(const std::string& word);

  CEngine* main_;
  const WordCounts& counts_;
};

// The text of BYTES with FIXES applied, leaving out each fix whose word sits where an edit
// could break something (joined to a path, an identifier or markup) or that is capitalised
// other than after the end of a sentence; applied keeps the fixes made. False when a word no longer
// stands where it was found.
bool ApplyFixes(const std::string& bytes, std::vector<Fix>& fixes, std::string& result);

// A unified diff of BEFORE and AFTER, whose lines differ only inside: the lines that changed
// with three lines around them, under the header of PATH.
std::string UnifiedDiff(const std::string& path, const std::string& before,
                        const std::string& after);

}  // namespace lexmoor
