#include "AcceptedWords.h"

#include <sys/stat.h>

#include <filesystem>
#include <sstream>

#include "lexmoor/CharTables.h"
#include "lexmoor/Cp1252.h"
#include "lexmoor/RegularFile.h"
#include "lexmoor/WordRule.h"

namespace lexmoor {

namespace {

std::string LowerCase(std::string_view word) {
  std::string lower(word);
  for (char& c : lower) c = static_cast<char>(LowCaseChar(static_cast<unsigned char>(c)));
  return lower;
}

bool Exists(const std::filesystem::path& p) {
  struct stat st;
  return lstat(p.c_str(), &st) == 0;
}

}  // namespace

bool AcceptedWords::Read(const std::string& path, std::string& error) {
  std::string bytes;
  if (!ReadRegularFile(path, bytes, error)) return false;
  AddText(bytes);
  return true;
}

void AcceptedWords::AddText(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::string words = DictionarySpelling(DecodeToCp1252(text));
  std::istringstream lines(words);
  std::string line;
  while (std::getline(lines, line)) {
    line = line.substr(0, line.find('#'));
    std::istringstream fields(line);
    std::string word;
    while (fields >> word) Insert(std::move(word));
  }
}

void AcceptedWords::AddWord(std::string_view word) {
  Insert(DictionarySpelling(word));
}

void AcceptedWords::Insert(std::string word) {
  std::string lower = LowerCase(word);
  if (lower == word)
    anyCase_.insert(std::move(lower));
  else
    exact_.insert(std::move(word));
}

bool AcceptedWords::Holds(std::string_view word) const {
  std::string w(word);
  return exact_.count(w) > 0 || anyCase_.count(LowerCase(w)) > 0;
}

bool AcceptedWords::Accepts(std::string_view typed) const {
  if (Empty()) return false;
  std::string spelling = DictionarySpelling(typed);
  std::string_view word = spelling;
  if (Holds(word)) return true;
  bool possessive = word.size() > 2 && word[word.size() - 2] == '\'' &&
                    (word.back() == 's' || word.back() == 'S');
  return possessive && Holds(word.substr(0, word.size() - 2));
}

void AcceptedWords::Merge(const AcceptedWords& other) {
  anyCase_.insert(other.anyCase_.begin(), other.anyCase_.end());
  exact_.insert(other.exact_.begin(), other.exact_.end());
}

std::vector<std::string> ProjectWordFiles(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path dir = path == "-" ? fs::current_path(ec) : fs::absolute(path, ec).parent_path();
  std::vector<std::string> found;
  if (ec) return found;
  for (;;) {
    if (Exists(dir / kProjectWordsName)) found.push_back(dir / kProjectWordsName);
    if (Exists(dir / ".git") || !dir.has_relative_path()) break;
    dir = dir.parent_path();
  }
  return found;
}

}  // namespace lexmoor
