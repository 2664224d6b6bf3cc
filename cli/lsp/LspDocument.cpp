#include "LspDocument.h"

#include <algorithm>

#include "MarkdownBlocks.h"
#include "lexmoor/Cp1252.h"

namespace lexmoor {

namespace {

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      return lines;
    }
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
}

bool MayOpenFrontMatter(std::string_view line) {
  return line.substr(0, 3) == "---" || line.substr(0, 3) == "+++";
}

// Hides the code of each line of TEXT, the first starting in state IN; the state each line
// ends in goes to EXITS.
void HideSourceLines(std::string& text, const SourceLanguage& language, SourceState in,
                     std::vector<SourceState>& exits) {
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = std::min(text.find('\n', start), text.size());
    std::string line = text.substr(start, end - start);
    in = HideSourceLine(line, language, in);
    exits.push_back(in);
    text.replace(start, line.size(), line);
    start = end + 1;
  }
}

}  // namespace

void LspDocument::SetText(std::string_view text) {
  lines_.clear();
  definitions_ = 0;
  for (std::string& line : SplitLines(text)) {
    definitions_ += MayDefineLinkReference(line);
    lines_.push_back({std::move(line), {}, {}, false, false});
  }
  leaks_ = 0;
}

size_t LspDocument::LineOf(LspPosition at) const {
  return static_cast<size_t>(std::clamp(at.Line, 0L, static_cast<long>(lines_.size()) - 1));
}

size_t LspDocument::OffsetIn(size_t line, LspPosition at) const {
  if (at.Line < 0) return 0;
  const std::string& text = lines_[line].Text;
  if (static_cast<size_t>(at.Line) >= lines_.size()) return text.size();
  return LineIndex(text).OffsetOf({0, at.Character});
}

void LspDocument::Replace(LspPosition from, LspPosition to, std::string_view text,
                          const CheckFn& check) {
  size_t a = LineOf(from), b = LineOf(to), fa = OffsetIn(a, from), fb = OffsetIn(b, to);
  if (b < a || (a == b && fb < fa)) std::swap(a, b), std::swap(fa, fb);
  std::string joined = lines_[a].Text.substr(0, fa);
  joined += text;
  joined += std::string_view(lines_[b].Text).substr(fb);
  std::vector<std::string> added = SplitLines(joined);
  bool cutChanged = AnyLine(a, b + 1, IsCommitScissors);
  size_t oldDefinitions = 0;
  for (size_t i = a; i <= b; ++i) oldDefinitions += MayDefineLinkReference(lines_[i].Text);
  SourceState oldExit = lines_[b].Exit;
  bool leaked = leaks_ > 0;  // the old reading of the rest may be hidden by a leak
  for (size_t i = a; i <= b; ++i) leaks_ -= lines_[i].HtmlLeak;

  lines_.erase(lines_.begin() + static_cast<long>(a), lines_.begin() + static_cast<long>(b + 1));
  std::vector<Line> inserted;
  for (std::string& line : added) inserted.push_back({std::move(line), {}, {}, false, false});
  lines_.insert(lines_.begin() + static_cast<long>(a), std::make_move_iterator(inserted.begin()),
                std::make_move_iterator(inserted.end()));
  size_t last = a + added.size();
  definitions_ -= oldDefinitions;
  for (size_t i = a; i < last; ++i) definitions_ += MayDefineLinkReference(lines_[i].Text);
  cutChanged = cutChanged || AnyLine(a, last, IsCommitScissors);

  if (how_.Off) return;
  if (how_.Source) return RecheckSource(a, last, oldExit, check);
  if (how_.Format == DocumentFormat::Markdown) {
    if (oldDefinitions > 0 || definitions_ > 0 || leaked || MayOpenFrontMatter(lines_[0].Text))
      return CheckAll(check);  // these reach across the whole document
    return RecheckMarkdown(a, last, check);
  }
  if (how_.Format == DocumentFormat::Commit && cutChanged) return CheckAll(check);
  CheckLines(a, last, last, check);
}

void LspDocument::CheckAll(const CheckFn& check) {
  if (how_.Off) return;
  CheckLines(0, lines_.size(), lines_.size(), check);
}

bool LspDocument::AnyLine(size_t first, size_t last, bool (*test)(std::string_view)) const {
  for (size_t i = first; i < last; ++i)
    if (test(lines_[i].Text)) return true;
  return false;
}

// A Markdown edit: from the last line before it where a parse may start afresh, to a line
// after it that both the old and the new reading start afresh at. Each try that fails goes
// at least twice as far.
void LspDocument::RecheckMarkdown(size_t first, size_t last, const CheckFn& check) {
  size_t start = first;
  while (start > 0 && !(start < first && lines_[start].Fresh)) --start;
  auto nextFresh = [this](size_t from) {
    while (from < lines_.size() && !lines_[from].Fresh) ++from;
    return from;
  };
  size_t stop = nextFresh(last);
  for (size_t span = 64;; span *= 2) {
    if (stop >= lines_.size()) return CheckAll(check);
    size_t beyond = nextFresh(stop + 1);
    if (CheckLines(start, beyond, stop, check)) {
      if (leaks_ > 0) CheckAll(check);
      return;
    }
    stop = nextFresh(std::max(beyond, stop + span));
  }
}

// A source edit: on from the edited lines until a line ends in the state it ended in before.
void LspDocument::RecheckSource(size_t first, size_t last, SourceState oldExit,
                                const CheckFn& check) {
  CheckLines(first, last, last, check);
  for (size_t span = 8; last < lines_.size() && lines_[last - 1].Exit != oldExit; span *= 2) {
    size_t end = std::min(lines_.size(), last + span);
    oldExit = lines_[end - 1].Exit;
    CheckLines(last, end, end, check);
    last = end;
  }
}

// Checks lines [FIRST, LAST) as one text and keeps what it finds on [FIRST, KEEP). True when
// KEEP is LAST or the text read starts afresh at KEEP.
bool LspDocument::CheckLines(size_t first, size_t last, size_t keep, const CheckFn& check) {
  std::string utf8;
  for (size_t i = first; i < last; ++i) {
    utf8 += lines_[i].Text;
    if (i + 1 < last) utf8 += '\n';
  }
  CheckText text;
  Utf8ToCheckText(utf8, text);
  DocumentFormat format = how_.Format;
  if (how_.Source) {
    std::vector<SourceState> exits;
    HideSourceLines(text.Text, *how_.Source, first > 0 ? lines_[first - 1].Exit : SourceState{},
                    exits);
    for (size_t i = first; i < keep; ++i) lines_[i].Exit = exits[i - first];
    format = DocumentFormat::Text;
  }
  if (format == DocumentFormat::Markdown) {
    MarkdownLines read = ReadMarkdownLines(text.Text);
    if (keep < last && !read.Fresh[keep - first]) return false;
    for (size_t i = first; i < keep; ++i) {
      leaks_ += static_cast<size_t>(read.HtmlLeak[i - first]) - lines_[i].HtmlLeak;
      lines_[i].Fresh = read.Fresh[i - first];
      lines_[i].HtmlLeak = read.HtmlLeak[i - first];
    }
  }
  std::vector<Finding> found;
  check(std::move(text), format, found);
  for (size_t i = first; i < keep; ++i) lines_[i].Words.clear();
  for (const Finding& f : found) {
    size_t line = first + static_cast<size_t>(f.Line - 1);
    if (line >= keep) break;
    LspPosition from, to;
    LineIndex(lines_[line].Text).Span(0, static_cast<size_t>(f.Column - 1), f.Length, from, to);
    lines_[line].Words.push_back({from.Character, to.Character, f.Word, f.Length, ShownWord(f)});
  }
  if (how_.Format == DocumentFormat::Commit) {
    scissors_ = static_cast<size_t>(-1);
    for (size_t i = 0; i < lines_.size() && scissors_ == static_cast<size_t>(-1); ++i)
      if (IsCommitScissors(lines_[i].Text)) scissors_ = i;
  }
  return true;
}

void LspDocument::Forget(const std::function<bool(const LineWord&)>& known) {
  for (Line& line : lines_) std::erase_if(line.Words, known);
}

const std::vector<LineWord>& LspDocument::WordsOn(size_t line) const {
  static const std::vector<LineWord> kNone;
  if (how_.Off || (how_.Format == DocumentFormat::Commit && line >= scissors_)) return kNone;
  return lines_[line].Words;
}

std::string LspDocument::Slice(LspPosition from, LspPosition to) const {
  size_t a = LineOf(from), b = LineOf(to), fa = OffsetIn(a, from), fb = OffsetIn(b, to);
  if (b < a || (a == b && fb < fa)) std::swap(a, b), std::swap(fa, fb);
  if (a == b) return lines_[a].Text.substr(fa, fb - fa);
  std::string text = lines_[a].Text.substr(fa);
  for (size_t i = a + 1; i < b; ++i) text += '\n' + lines_[i].Text;
  return text + '\n' + lines_[b].Text.substr(0, fb);
}

std::string LspDocument::Text() const {
  std::string text;
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (i > 0) text += '\n';
    text += lines_[i].Text;
  }
  return text;
}

}  // namespace lexmoor
