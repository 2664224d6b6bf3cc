#include "LspText.h"

#include <algorithm>

namespace lexmoor {

namespace {

// The byte length of the UTF-8 sequence that starts with LEAD (1 for a stray byte).
size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead < 0xF8) return 4;
  if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
  return lead >= 0xC0 ? 2 : 1;
}

// Steps over one character from AT, not beyond END; its UTF-16 length is added to units.
size_t StepCharacter(std::string_view text, size_t at, size_t end, long& units) {
  size_t n = std::min(SequenceLength(static_cast<unsigned char>(text[at])), end - at);
  units += n == 4 ? 2 : 1;
  return at + n;
}

}  // namespace

LineIndex::LineIndex(std::string_view text) : text_(text) {
  starts_.push_back(0);
  for (size_t i = text.find('\n'); i != std::string_view::npos; i = text.find('\n', i + 1))
    starts_.push_back(i + 1);
}

size_t LineIndex::LineEnd(size_t line) const {
  size_t end = line + 1 < starts_.size() ? starts_[line + 1] - 1 : text_.size();
  if (end > starts_[line] && text_[end - 1] == '\r') --end;
  return end;
}

size_t LineIndex::OffsetOf(LspPosition at) const {
  if (at.Line < 0) return 0;
  if (static_cast<size_t>(at.Line) >= starts_.size()) return text_.size();
  size_t line = static_cast<size_t>(at.Line);
  size_t p = starts_[line], end = LineEnd(line);
  long units = 0;
  while (p < end && units < at.Character) p = StepCharacter(text_, p, end, units);
  return p;
}

void LineIndex::Span(long line, size_t column, size_t length, LspPosition& start,
                     LspPosition& end) const {
  size_t row = std::min(static_cast<size_t>(std::max(line, 0L)), starts_.size() - 1);
  size_t p = starts_[row], stop = LineEnd(row);
  long units = 0;
  for (size_t k = 0; k < column && p < stop; ++k) p = StepCharacter(text_, p, stop, units);
  start = {static_cast<long>(row), units};
  for (size_t k = 0; k < length && p < stop; ++k) p = StepCharacter(text_, p, stop, units);
  end = {static_cast<long>(row), units};
}

void ReplaceRange(std::string& text, LspPosition from, LspPosition to,
                  std::string_view replacement) {
  LineIndex lines(text);
  size_t a = lines.OffsetOf(from), b = lines.OffsetOf(to);
  if (b < a) std::swap(a, b);
  text.replace(a, b - a, replacement);
}

}  // namespace lexmoor
