/*
 * Turns raw lines into sorted code strings without repeats, the order a word graph is built in.
 * AddFile feeds its lines to AddLine, which converts, folds and filters each one and appends the
 * survivors to words_. Finish then recodes words_ in place, sorts it and drops what need not be
 * stored, so it belongs after the last line. SpellCodes goes the other way, from codes back to
 * characters.
 */
#include "WordList.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "lexmoor/CharTables.h"
#include "lexmoor/Cp1252.h"

namespace lexmoor {

namespace {

// The character replacing one the code page lacks: not in the alphabet, so the word is
// skipped.
constexpr char kMissing = '?';

bool InAlphabet(unsigned char c) {
  static const auto table = [] {
    std::array<bool, 256> t{};
    for (int p = 0; p < 64; ++p) t[Alphabet[p]] = true;
    return t;
  }();
  return table[c];
}

}  // namespace

bool WordCollector::AddFile(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = std::string("cannot open: ") + std::strerror(errno);
    return false;
  }
  std::string line;
  while (std::getline(in, line)) AddLine(line);
  // The loop stops at the end of the file and on a read error alike; bad() tells them apart. Words
  // read before the error stay collected.
  if (in.bad()) {
    error = std::string("cannot read: ") + std::strerror(errno);
    return false;
  }
  return true;
}

void WordCollector::AddLine(std::string_view line) {
  while (!line.empty() && std::strchr(" \t\r\n\f\v", line.back())) line.remove_suffix(1);
  while (!line.empty() && std::strchr(" \t\f\v", line.front())) line.remove_prefix(1);
  if (line.empty()) return;
  ++stats_.Read;
  std::string word = IsValidUtf8(line) ? Utf8ToCp1252(line, kMissing) : std::string(line);
  word = UpCaseWord(word);
  for (char c : word) {
    if (!InAlphabet(static_cast<unsigned char>(c))) {
      ++stats_.Skipped;
      return;
    }
  }
  words_.push_back(std::move(word));
}

std::vector<std::string> WordCollector::Finish(WordListStats& stats) {
  std::vector<std::string> codes;
  for (std::string& w : words_)
    for (char& c : w) c = static_cast<char>(LetterCode[static_cast<unsigned char>(c)]);
  // Sorted after the recoding, so the order is that of the codes; unique and binary_search below
  // depend on it.
  std::sort(words_.begin(), words_.end());
  size_t before = words_.size();
  words_.erase(std::unique(words_.begin(), words_.end()), words_.end());
  stats_.Duplicates = before - words_.size();
  const std::string apostropheS = {static_cast<char>(LetterCode[uint8_t{'\''}]),
                                   static_cast<char>(LetterCode[uint8_t{'S'}])};
  for (const std::string& w : words_) {
    if (w.size() < 2) {
      ++stats_.OneLetter;
      continue;
    }
    // The lookup retries a word without its 's, so X'S is found through X.
    if (w.size() >= 2 && w.compare(w.size() - 2, 2, apostropheS) == 0) {
      std::string stem = w.substr(0, w.size() - 2);
      // With DOG listed, DOG'S is dropped; without it, DOG'S is kept. A'S goes even if A is not
      // listed.
      if (stem.size() < 2 || std::binary_search(words_.begin(), words_.end(), stem)) {
        ++stats_.Possessives;
        continue;
      }
    }
    codes.push_back(w);
  }
  words_.clear();
  stats_.Kept = codes.size();
  stats = stats_;
  return codes;
}

std::string SpellCodes(std::string_view codes) {
  std::string w(codes);
  // The mask keeps the index within the 64 entries.
  for (char& c : w) c = static_cast<char>(Alphabet[static_cast<unsigned char>(c) & 63]);
  return w;
}

}  // namespace lexmoor
