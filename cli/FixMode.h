// lxm check --fix: corrects, in place, the unknown words whose best suggestion is clearly
// the intended word.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "FileCheck.h"
#include "lexmoor/Engine.h"
#include "lexmoor/Suggestions.h"

namespace lexmoor {

// A correction: the word found at Line and Column (cp1252; At in the file's bytes and on
// screen) and what replaces it.
struct Fix {
  long Line = 0, Column = 0;
  std::string Word, Replacement;
  ByteColumns At;
};

// The best suggestion is applied only when it is a likely typing error of the word and
// leads the next candidate clearly. Measured on codespell's list (bench/fix_precision.sh).
bool IsClearLead(const BestLead& lead);

class FixChooser {
 public:
  explicit FixChooser(CEngine* main) : main_(main) {}
  // Moves the findings that have a clear correction into fixes; the rest stay in found.
  // Words in capitals alone (acronyms, names of things) are never corrected.
  void Choose(std::vector<Finding>& found, std::vector<Fix>& fixes);

 private:
  CEngine* main_;
  std::map<std::string, std::string> decided_;  // word -> correction, empty for none
};

// Writes PATH again with the fixes applied: a new file in the same folder, synced, with the
// old one's mode and owner, then renamed over it, so that a crash leaves the old or the new
// file and never a part. Each word must still stand where it was found. False with a reason;
// the file is then untouched.
bool ApplyFixes(const std::string& path, const std::vector<Fix>& fixes, std::string& error);

}  // namespace lexmoor
