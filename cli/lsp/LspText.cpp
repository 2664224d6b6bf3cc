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

LineColumns::LineColumns(std::string_view line) : line_(line) {
  if (!line_.empty() && line_.back() == '\r') line_.remove_suffix(1);
}

long LineColumns::At(size_t character) {
  if (character < character_) byte_ = character_ = 0, units_ = 0;
  for (; character_ < character && byte_ < line_.size(); ++character_)
    byte_ = StepCharacter(line_, byte_, line_.size(), units_);
  return units_;
}

void ReplaceRange(std::string& text, LspPosition from, LspPosition to,
                  std::string_view replacement) {
  LineIndex lines(text);
  size_t a = lines.OffsetOf(from), b = lines.OffsetOf(to);
  if (b < a) std::swap(a, b);
  text.replace(a, b - a, replacement);
}

}  // namespace lexmoor
