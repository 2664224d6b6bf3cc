// Gathering the words of a main dictionary from word lists: folded to capitals, checked
// against the 64-letter alphabet, duplicates and words the lookup finds anyway dropped.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lexmoor {

struct WordListStats {
  size_t Read = 0;          // non-empty lines
  size_t Skipped = 0;       // a character outside the alphabet
  size_t Duplicates = 0;    // the same word in capitals seen before
  size_t Possessives = 0;   // X'S dropped because X is kept or has one letter
  size_t OneLetter = 0;     // found by every lookup without a dictionary
  size_t ShortDropped = 0;  // short words that the list of allowed ones lacks
  size_t Kept = 0;
};

class WordCollector {
 public:
  // Reads one word per line, streaming. A line that is not UTF-8 is read as Windows-1252.
  // False with a reason when the file cannot be read.
  bool AddFile(const std::string& path, std::string& error);
  // One line of a word list, as the file holds it (surrounding blanks are ignored).
  void AddLine(std::string_view line);
  // The kept words as letter-code strings (each byte 0..63), in increasing code order.
  std::vector<std::string> Finish(WordListStats& stats);

 private:
  std::vector<std::string> words_;  // folded cp1252
  WordListStats stats_;
};

// A letter-code string spelled in capitals through the alphabet.
std::string SpellCodes(std::string_view codes);

}  // namespace lexmoor
