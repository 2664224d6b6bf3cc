// Addresses, paths, mentions and words glued to digits: parts of prose that are not words of a
// language.
#include <algorithm>
#include <array>
#include <cstdint>

#include "DocumentFormat.h"
#include "lexmoor/WordRule.h"

namespace lexmoor {

namespace {

constexpr bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}
constexpr bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
constexpr bool IsLetter(char c) {
  return IsWordLetter(static_cast<unsigned char>(c));
}
// What glues a word to digits: "utf8", "x86_64", "UTF-8".
constexpr bool IsGlued(char c) {
  return IsLetter(c) || IsDigit(c) || c == '_' || c == '-';
}

bool StartsWith(std::string_view s, std::string_view start) {
  return s.substr(0, start.size()) == start;
}

bool IsUrl(std::string_view t) {
  if (StartsWith(t, "www.") || StartsWith(t, "mailto:")) return true;
  size_t scheme = t.find("://");
  if (scheme == std::string_view::npos || scheme == 0) return false;
  return std::all_of(t.begin(), t.begin() + static_cast<long>(scheme), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(c) || c == '+' || c == '-' ||
           c == '.';
  });
}

bool IsEmail(std::string_view t) {
  size_t at = t.find('@');
  if (at == std::string_view::npos || at == 0) return false;
  size_t dot = t.find('.', at + 2);
  return dot != std::string_view::npos && dot + 1 < t.size();
}

// A mention of an account or a package scope: "@fisker", "@vitejs/plugin-react".
bool IsMention(std::string_view t) {
  return t.size() > 1 && t[0] == '@' && (IsLetter(t[1]) || IsDigit(t[1])) &&
         t.find('@', 1) == std::string_view::npos;
}

// A path names folders: it starts at a root, a home or the current folder, has at least two
// separators, or ends in a file name with an extension. "and/or" is no path.
bool IsPath(std::string_view t) {
  size_t slashes = static_cast<size_t>(std::count(t.begin(), t.end(), '/'));
  size_t backslashes = static_cast<size_t>(std::count(t.begin(), t.end(), '\\'));
  if (slashes + backslashes == 0) return false;
  for (std::string_view root : {"/", "./", "../", "~/", "$", "%"})
    if (StartsWith(t, root)) return true;
  if (t.size() > 2 && IsLetter(t[0]) && t[1] == ':' && (t[2] == '\\' || t[2] == '/')) return true;
  if (slashes + backslashes >= 2 || t.back() == '/' || t.back() == '\\') return true;
  std::string_view last = t.substr(t.find_last_of("/\\") + 1);
  size_t dot = last.rfind('.');
  return dot != std::string_view::npos && dot > 0 && dot + 1 < last.size();
}

void Blank(std::string& text, size_t from, size_t to) {
  std::fill(text.begin() + static_cast<long>(from), text.begin() + static_cast<long>(to), ' ');
}

// The token without the punctuation that prose puts around it.
void Trim(const std::string& text, size_t& from, size_t& to) {
  constexpr std::string_view kOpen = "([{<\"'*_`";
  constexpr std::string_view kClose = ")]}>\"'*_`.,;:!?";
  while (from < to && kOpen.find(text[from]) != std::string_view::npos) ++from;
  while (to > from && kClose.find(text[to - 1]) != std::string_view::npos) --to;
}

// What a byte tells a token scan, in one table load.
constexpr uint8_t kSpaceClass = 1, kDigitClass = 2, kLetterClass = 4, kGluedClass = 8,
                  kMarkClass = 16;

constexpr std::array<uint8_t, 256> MakeClasses() {
  std::array<uint8_t, 256> classes{};
  for (int c = 0; c < 256; ++c) {
    auto ch = static_cast<char>(c);
    uint8_t k = 0;
    if (IsSpace(ch)) k |= kSpaceClass;
    if (IsDigit(ch)) k |= kDigitClass;
    if (IsLetter(ch)) k |= kLetterClass;
    if (IsGlued(ch)) k |= kGluedClass;
    // Every address, e-mail address and path holds one of these.
    if (ch == '/' || ch == '\\' || ch == '@' || ch == ':' || ch == '.') k |= kMarkClass;
    classes[static_cast<size_t>(c)] = k;
  }
  return classes;
}

constexpr std::array<uint8_t, 256> kClasses = MakeClasses();

uint8_t ClassOf(char c) {
  return kClasses[static_cast<unsigned char>(c)];
}

// Blanks the runs of letters, digits, '_' and '-' in [from, to) that hold both a letter and
// a digit.
void HideDigitWords(std::string& text, size_t from, size_t to) {
  size_t i = from;
  while (i < to) {
    if (!(ClassOf(text[i]) & kGluedClass)) {
      ++i;
      continue;
    }
    size_t start = i;
    uint8_t seen = 0;
    for (; i < to && (ClassOf(text[i]) & kGluedClass); ++i) seen |= ClassOf(text[i]);
    if ((seen & kLetterClass) && (seen & kDigitClass)) Blank(text, start, i);
  }
}

}  // namespace

// Only the tokens with a mark or a digit can hold anything to hide: the scan runs from one
// such byte to the next and looks at the token around it.
void HideTechnicalTokens(std::string& text) {
  const size_t size = text.size();
  size_t i = 0, done = 0;  // done: where the last token looked at ended
  for (;;) {
    while (i < size && !(ClassOf(text[i]) & (kMarkClass | kDigitClass))) ++i;
    if (i == size) break;
    size_t start = i;
    while (start > done && !(ClassOf(text[start - 1]) & kSpaceClass)) --start;
    uint8_t seen = 0;
    for (i = start; i < size && !(ClassOf(text[i]) & kSpaceClass); ++i) seen |= ClassOf(text[i]);
    if (seen & kMarkClass) {
      size_t from = start, to = i;
      Trim(text, from, to);
      std::string_view token(text.data() + from, to - from);
      if (!token.empty() && (IsUrl(token) || IsEmail(token) || IsPath(token) || IsMention(token)))
        Blank(text, from, to);
    }
    if ((seen & kLetterClass) && (seen & kDigitClass)) HideDigitWords(text, start, i);
    done = i;
  }
}

}  // namespace lexmoor
