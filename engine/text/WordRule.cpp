#include "lexmoor/WordRule.h"

#include "lexmoor/CharTables.h"
#include "lexmoor/Cp1252.h"

namespace lexmoor {

namespace {

// X'Y with X' and Y known, where Y may be an elision again (French qu'aujourd'hui).
bool KnownElision(std::string_view spelling, const KnownFn& known) {
  size_t at = spelling.find('\'');
  if (at == 0 || at == std::string_view::npos || at + 1 >= spelling.size() ||
      !IsWordLetter(static_cast<unsigned char>(spelling[at + 1])))
    return false;
  if (!known(spelling.substr(0, at + 1))) return false;
  std::string_view rest = spelling.substr(at + 1);
  return known(rest) || KnownElision(rest, known);
}

// Letters whose case the code page knows; a stand-in for a foreign letter has neither.
bool IsSmall(char c) {
  auto u = static_cast<unsigned char>(c);
  return IsLowerCase(u) || u == 0xDF;
}
bool IsBig(char c) {
  auto u = static_cast<unsigned char>(c);
  return IsCapital(u) && c != kForeignLetter;
}

// Where WORD splits: before a capital after a small letter, and before the last of several
// capitals followed by a small letter. Empty when it does not split.
std::vector<size_t> IdentifierCuts(std::string_view word) {
  std::vector<size_t> cuts;
  for (size_t i = 1; i < word.size(); ++i) {
    bool big = IsBig(word[i]);
    if (big && IsSmall(word[i - 1])) cuts.push_back(i);
    if (big && IsBig(word[i - 1]) && i + 1 < word.size() && IsSmall(word[i + 1])) {
      if (i == 1) return {};  // HAus
      cuts.push_back(i);
    }
  }
  return cuts;
}

bool KnownPart(std::string_view part, const KnownFn& known) {
  size_t trailing = TrailingApostrophes(part);
  part.remove_suffix(trailing);
  if (trailing == 0 && part.find_first_of("'\x92") == std::string_view::npos) return known(part);
  return KnownWithApostrophes(part, trailing, known);
}

}  // namespace

WordSpan FindWord(std::string_view text, size_t from) {
  size_t start = from;
  while (start < text.size() && !IsWordLetter(static_cast<unsigned char>(text[start]))) ++start;
  if (start >= text.size()) return {start, 0, 0};
  size_t end = start;
  while (end < text.size() && IsWordChar(static_cast<unsigned char>(text[end]))) ++end;
  size_t trailing = TrailingApostrophes(text.substr(start, end - start));
  return {start, end - start - trailing, trailing};
}

std::string DictionarySpelling(std::string_view word) {
  std::string spelling(word);
  for (char& c : spelling)
    if (static_cast<unsigned char>(c) == kTypographicApostrophe) c = '\'';
  return spelling;
}

std::string InApostrophesOf(std::string Replacement, std::string_view Word) {
  const char typographic = static_cast<char>(kTypographicApostrophe);
  if (Word.find(typographic) == std::string_view::npos || Word.find('\'') != std::string_view::npos)
    return Replacement;
  for (char& c : Replacement)
    if (c == '\'') c = typographic;
  return Replacement;
}

void QuoteTracker::WordStartsAt(std::string_view line, size_t offset) {
  auto at = [&](size_t back) {
    return offset >= back ? static_cast<unsigned char>(line[offset - back]) : 0;
  };
  WordStarts(at(1), at(2));
}

bool QuoteTracker::Closes() {
  if (open_ == 0) return false;
  --open_;
  return true;
}

bool KnownWithApostrophes(std::string_view Word, size_t Trailing, const KnownFn& Known) {
  std::string spelling = DictionarySpelling(Word);
  if (Known(spelling)) return true;
  if (Trailing > 0 && Known(spelling + '\'')) return true;
  return KnownElision(spelling, Known);
}

bool IsWholeWord(std::string_view word) {
  auto letter = [](char c) { return IsWordLetter(static_cast<unsigned char>(c)); };
  auto apostrophe = [](char c) { return c == '\'' || c == '`' || c == '\x92'; };
  if (word.empty() || !letter(word.front())) return false;
  for (size_t i = 1; i < word.size(); ++i) {
    char c = word[i];
    bool afterLetter = letter(word[i - 1]);
    if (c == '-' && !(afterLetter && i + 1 < word.size() && letter(word[i + 1]))) return false;
    if (apostrophe(c) && !afterLetter) return false;
    if (c != '-' && !apostrophe(c) && !letter(c)) return false;
  }
  return true;
}

IdentifierSplit CheckIdentifierParts(std::string_view word, const KnownFn& Known) {
  std::vector<size_t> cuts = IdentifierCuts(word);
  IdentifierSplit split;
  if (cuts.empty()) return split;
  split.Split = true;
  cuts.push_back(word.size());
  size_t from = 0;
  for (size_t to : cuts) {
    std::string_view part = word.substr(from, to - from);
    if (to - from - TrailingApostrophes(part) > 1 && !KnownPart(part, Known))
      split.Unknown.push_back({from, to - from, 0});
    from = to;
  }
  return split;
}

}  // namespace lexmoor
