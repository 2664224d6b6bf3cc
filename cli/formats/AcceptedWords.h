// Words a project accepts beside the dictionaries: plain UTF-8 files, one word per line,
// '#' starting a comment. A word listed in lower case is accepted in any letter case; one
// listed with capitals only in exactly that spelling.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace lexmoor {

// The name of the project word list found beside the checked files or in a folder above
// them, up to the repository's root.
inline constexpr const char* kProjectWordsName = ".lexmoor-words";

class AcceptedWords {
 public:
  // Adds the words of FILE; false with a reason when it cannot be read.
  bool Read(const std::string& path, std::string& error);
  // Adds the words of the text of a list (UTF-8, or cp1252 when not valid UTF-8).
  void AddText(std::string_view text);
  // Adds one word in cp1252 (’ read as ').
  void AddWord(std::string_view word);
  // A word in cp1252, ’ read as '; "'s" after an accepted word is accepted too.
  bool Accepts(std::string_view word) const;
  bool Empty() const { return anyCase_.empty() && exact_.empty(); }
  void Merge(const AcceptedWords& other);

 private:
  bool Holds(std::string_view word) const;
  void Insert(std::string word);  // in its dictionary spelling

  std::unordered_set<std::string> anyCase_;  // in lower case
  std::unordered_set<std::string> exact_;
};

// The project word lists that apply to a file ("-" for standard input: the current folder):
// kProjectWordsName in its folder and in every folder above, up to the one that holds .git
// (or the file system's root when there is none). Nearest first.
std::vector<std::string> ProjectWordFiles(const std::string& path);

}  // namespace lexmoor
