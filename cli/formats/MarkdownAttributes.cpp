// Attribute blocks as Pandoc, kramdown and markdown-it-attrs write them after a heading, a
// link or an image, or on a line of their own: {#id .class key=value}, {: .note}, {-}. What
// they hold are names for links and styles, never prose.
#include <string_view>

#include "DocumentFormat.h"

namespace lexmoor {

namespace {

bool IsNameChar(char c) {
  auto u = static_cast<unsigned char>(c);
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_' || c == ':' || c == '.' || u >= 0x80;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// One past a run of name characters from AT (AT when there is none).
size_t NameEnd(std::string_view text, size_t at) {
  while (at < text.size() && IsNameChar(text[at])) ++at;
  return at;
}

// One past a value from AT: quoted, or up to a blank or the closing brace; npos when none.
size_t ValueEnd(std::string_view text, size_t at) {
  if (at < text.size() && (text[at] == '"' || text[at] == '\'')) {
    size_t close = text.find_first_of(std::string{text[at], '\n'}, at + 1);
    return close != std::string_view::npos && text[close] != '\n' ? close + 1 : close;
  }
  size_t end = at;
  while (end < text.size() && !IsBlank(text[end]) && text[end] != '}' && text[end] != '\n') ++end;
  return end > at ? end : std::string_view::npos;
}

// One past an attribute from AT: #id, .class, key=value or a lone hyphen; npos when none.
size_t AttributeEnd(std::string_view text, size_t at) {
  if (at >= text.size()) return std::string_view::npos;
  if (text[at] == '#' || text[at] == '.') {
    size_t end = NameEnd(text, at + 1);
    return end > at + 1 ? end : std::string_view::npos;
  }
  if (text[at] == '-') return at + 1;
  size_t key = NameEnd(text, at);
  if (key == at || key >= text.size() || text[key] != '=') return std::string_view::npos;
  return ValueEnd(text, key + 1);
}

// The length of the attribute block that starts at AT; 0 when none does.
size_t AttributeBlockLength(std::string_view text, size_t at) {
  if (at >= text.size() || text[at] != '{') return 0;
  size_t i = at + 1;
  bool kramdown = i < text.size() && text[i] == ':';  // which may name a reference: {:toc}
  if (kramdown) ++i;
  size_t attributes = 0;
  for (;;) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    if (i < text.size() && text[i] == '}') return attributes > 0 ? i + 1 - at : 0;
    size_t end = AttributeEnd(text, i);
    if (end == std::string_view::npos && kramdown && NameEnd(text, i) > i) end = NameEnd(text, i);
    if (end == std::string_view::npos) return 0;
    // Attributes stand apart: "#a#b" or "x=1y" in braces is something else.
    if (end < text.size() && !IsBlank(text[end]) && text[end] != '}') return 0;
    i = end, ++attributes;
  }
}

}  // namespace

void HideAttributeBlocks(std::string& text) {
  for (size_t at = text.find('{'); at != std::string::npos; at = text.find('{', at + 1)) {
    size_t length = AttributeBlockLength(text, at);
    text.replace(at, length, length, ' ');
  }
}

}  // namespace lexmoor
