// Addresses, paths and words glued to digits: parts of prose that are not words of a language.
#include <algorithm>

#include "DocumentFormat.h"
#include "lexmoor/WordRule.h"

namespace lexmoor {

namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
  return IsWordLetter(static_cast<unsigned char>(c));
}
// What glues a word to digits: "utf8", "x86_64", "UTF-8".
bool IsGlued(char c) {
  return IsLetter(c) || IsDigit(c) || c == '_' || c == '-';
}

// An address, e-mail address or path holds one of these: "www.", ":", "@", a slash.
bool IsAddressMark(char c) {
  return c == '.' || c == ':' || c == '@' || c == '/' || c == '\\';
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

void HideDigitWords(std::string& text) {
  size_t i = 0;
  while (i < text.size()) {
    if (!IsGlued(text[i])) {
      ++i;
      continue;
    }
    size_t start = i;
    bool letter = false, digit = false;
    for (; i < text.size() && IsGlued(text[i]); ++i)
      letter |= IsLetter(text[i]), digit |= IsDigit(text[i]);
    if (letter && digit) Blank(text, start, i);
  }
}

}  // namespace

void HideTechnicalTokens(std::string& text) {
  size_t i = 0;
  while (i < text.size()) {
    if (IsSpace(text[i])) {
      ++i;
      continue;
    }
    size_t from = i;
    bool marked = false;  // it holds a character that every address and path holds
    for (; i < text.size() && !IsSpace(text[i]); ++i) marked = marked || IsAddressMark(text[i]);
    if (!marked) continue;
    size_t to = i;
    Trim(text, from, to);
    std::string_view token(text.data() + from, to - from);
    if (!token.empty() && (IsUrl(token) || IsEmail(token) || IsPath(token))) Blank(text, from, to);
  }
  HideDigitWords(text);
}

}  // namespace lexmoor
