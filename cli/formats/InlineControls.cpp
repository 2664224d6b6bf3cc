#include "InlineControls.h"

#include <algorithm>
#include <array>

#include "MarkdownBlocks.h"

namespace lexmoor {

namespace {

constexpr std::string_view kMarker = "lexmoor";

enum class Control { None, Ignore, NextLine, Disable, Enable };

struct Found {
  Control What = Control::None;
  size_t At = 0, ArgsAt = 0;  // where it starts, where its words start
};

bool IsNameChar(char c) {
  auto u = static_cast<unsigned char>(c);
  return std::isalnum(u) || c == '-' || c == '_' || u >= 0x80;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// The part of LINE a control may stand in under FORMAT, as [from, to); empty for none.
std::pair<size_t, size_t> ControlRegion(std::string_view line, DocumentFormat format) {
  switch (format) {
    case DocumentFormat::Markdown: {
      size_t open = line.find("<!--");
      // An odd number of backticks before it: shown in a code span.
      if (open == std::string_view::npos || std::count(line.begin(), line.begin() + open, '`') % 2)
        return {0, 0};
      return {open + 4, std::min(line.find("-->", open + 4), line.size())};
    }
    case DocumentFormat::Tex: {
      size_t escapes = 0;
      for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '%' && escapes % 2 == 0) return {i + 1, line.size()};
        escapes = line[i] == '\\' ? escapes + 1 : 0;
      }
      return {0, 0};
    }
    case DocumentFormat::Commit:
      return line.starts_with('#') ? std::pair<size_t, size_t>{1, line.size()}
                                   : std::pair<size_t, size_t>{0, 0};
    case DocumentFormat::Text:
      return {0, line.size()};
    case DocumentFormat::Plain:
      break;
  }
  return {0, 0};
}

// The first control in REGION, a whole name each ("lexmoor-disabled" is none).
Found FindControl(std::string_view region) {
  constexpr std::array<std::pair<std::string_view, Control>, 3> kNames{{
      {"-disable-next-line", Control::NextLine},
      {"-disable", Control::Disable},
      {"-enable", Control::Enable},
  }};
  for (size_t at = region.find(kMarker); at != std::string_view::npos;
       at = region.find(kMarker, at + 1)) {
    if (at > 0 && IsNameChar(region[at - 1])) continue;
    size_t after = at + kMarker.size();
    std::string_view rest = region.substr(after);
    for (const auto& [name, what] : kNames)
      if (rest.starts_with(name) && (rest.size() == name.size() || !IsNameChar(rest[name.size()])))
        return {what, at, after + name.size()};
    if (!rest.starts_with(':')) continue;
    size_t p = 1;
    while (p < rest.size() && IsBlank(rest[p])) ++p;
    constexpr std::string_view kIgnore = "ignore";
    if (rest.substr(p).starts_with(kIgnore) &&
        (p + kIgnore.size() == rest.size() || !IsNameChar(rest[p + kIgnore.size()])))
      return {Control::Ignore, at, after + p + kIgnore.size()};
  }
  return {};
}

// The words of an ignore control: separated by blanks or commas, each starting with a letter
// or digit (so that a comment's closing marker is none).
void AddIgnored(std::string_view words, std::vector<std::string>& ignored) {
  size_t p = 0;
  while (p < words.size()) {
    while (p < words.size() && (IsBlank(words[p]) || words[p] == ',')) ++p;
    size_t start = p;
    while (p < words.size() && !IsBlank(words[p]) && words[p] != ',') ++p;
    if (p > start && IsNameChar(words[start]) && words[start] != '-' && words[start] != '_')
      ignored.emplace_back(words.substr(start, p - start));
  }
}

}  // namespace

bool MayHoldControl(std::string_view line) {
  return line.find(kMarker) != std::string_view::npos;
}

InlineControls ReadInlineControls(std::string_view text, DocumentFormat format) {
  ControlState state;
  return ReadInlineControls(text, format, state);
}

InlineControls ReadInlineControls(std::string_view text, DocumentFormat format,
                                  ControlState& state) {
  InlineControls controls;
  if (format == DocumentFormat::Plain) return controls;
  if (!MayHoldControl(text) && !state.Disabled && !state.SkipNext) return controls;
  // A comment shown in a fenced code block is no control.
  std::vector<bool> code;
  if (format == DocumentFormat::Markdown) code = ReadMarkdownLines(text).Verbatim;
  bool& disabled = state.Disabled;
  bool& skipNext = state.SkipNext;
  // The empty end after a last line end is no line: the next piece goes on from there.
  for (size_t start = 0, n = 0; start < text.size(); ++n) {
    size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    if (line.ends_with('\r')) line.remove_suffix(1);
    bool hideLine = disabled || skipNext;
    auto [from, to] =
        n < code.size() && code[n] ? std::pair<size_t, size_t>{0, 0} : ControlRegion(line, format);
    Found c = from < to ? FindControl(line.substr(from, to - from)) : Found{};
    if (c.What == Control::Ignore)
      AddIgnored(line.substr(from + c.ArgsAt, to - from - c.ArgsAt), controls.Ignored);
    skipNext = c.What == Control::NextLine;
    if (c.What == Control::Disable) disabled = true;  // from the next line on
    if (c.What == Control::Enable) disabled = hideLine = false;
    if (hideLine)
      controls.Hidden.emplace_back(start, start + line.size());
    else if (c.What != Control::None)
      controls.Hidden.emplace_back(start + from + c.At, start + to);
    start = end + 1;
  }
  return controls;
}

void HideControlled(std::string& text, const InlineControls& controls) {
  for (auto [from, to] : controls.Hidden)
    std::fill(text.begin() + static_cast<long>(from), text.begin() + static_cast<long>(to), ' ');
}

}  // namespace lexmoor
