#include "LspDocument.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <optional>
#include <unordered_set>

#include "InlineControls.h"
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

// The label a definition line defines, in ASCII lower case with its blanks folded; empty when
// it is not plainly written on the line, so that a caller reads the whole text.
std::string DefinedLabel(std::string_view line) {
  size_t open = line.find_first_not_of(" \t>*+-0123456789.)");
  size_t close = line.find(']', open);
  if (open == std::string_view::npos || line[open] != '[' || close == std::string_view::npos)
    return {};
  std::string label;
  for (char c : line.substr(open + 1, close - open - 1)) {
    if ((c & 0x80) || c == '\\' || c == '[' || c == '\r') return {};
    bool blank = c == ' ' || c == '\t' || c == '\n';
    if (blank && (label.empty() || label.back() == ' ')) continue;
    label += blank ? ' ' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (!label.empty() && label.back() == ' ') label.pop_back();
  return label;
}

bool SameNoCase(std::string_view text, std::string_view lower) {
  return std::ranges::equal(
      text, lower, [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// True when LINE may name one of KEYS, the first words of labels (lower case): as a whole
// word in any case, or through one of the few letters outside ASCII that fold into it.
bool MayUse(std::string_view line, const std::vector<std::string>& keys) {
  for (std::string_view folds : {"\xE2\x84\xAA", "\xC5\xBF", "\xC4\xB0"})
    if (line.find(folds) != std::string_view::npos) return true;
  auto bounds = [](char c) { return c == '[' || c == ']' || c == ' ' || c == '\t'; };
  for (const std::string& key : keys)
    for (size_t at = 0; at + key.size() <= line.size(); ++at)
      if ((at == 0 || bounds(line[at - 1])) &&
          (at + key.size() == line.size() || bounds(line[at + key.size()])) &&
          SameNoCase(line.substr(at, key.size()), key))
        return true;
  return false;
}

// The words lines may name a label by, so that a part read alone is given only the
// definitions it may use.
class NamedWords {
 public:
  void Add(std::string_view line) {
    for (std::string_view folds : {"\xE2\x84\xAA", "\xC5\xBF", "\xC4\xB0"})
      all_ = all_ || line.find(folds) != std::string_view::npos;
    size_t at = 0;
    while (at < line.size()) {
      size_t end = std::min(line.find_first_of("[] \t", at), line.size());
      if (end > at) {
        std::string word(line.substr(at, end - at));
        for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        words_.insert(std::move(word));
      }
      at = end + 1;
    }
  }
  // LABEL as DefinedLabel gives it.
  bool MayName(const std::string& label) const {
    return all_ || label.empty() || words_.contains(label.substr(0, label.find(' ')));
  }

 private:
  std::unordered_set<std::string> words_;
  bool all_ = false;
};

}  // namespace

LspDocument::Line LspDocument::NewLine(std::string text) {
  Line line;
  line.Text = std::move(text);
  line.Control = MayHoldControl(line.Text);
  return line;
}

void LspDocument::SetText(std::string_view text) {
  lines_.clear();
  lines_.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
  definitions_ = leaks_ = controls_ = 0;
  for (std::string& line : SplitLines(text)) {
    lines_.push_back(NewLine(std::move(line)));
    controls_ += lines_.back().Control;
  }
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
  SourceState oldExit = lines_[b].Exit;
  // The old reading of the rest may rest on them.
  bool reached = leaks_ > 0;
  std::vector<std::string> labels = LabelsIn(a, b + 1);
  bool verbatim = true;
  for (size_t i = a; i <= b; ++i) verbatim = verbatim && lines_[i].Verbatim;
  for (size_t i = a; i <= b; ++i)
    definitions_ -= lines_[i].Definition, leaks_ -= lines_[i].HtmlLeak;

  bool controlled = controls_ > 0, controlEdited = AnyLine(a, b + 1, MayHoldControl);
  Splice(a, b + 1, added);
  size_t last = a + added.size();
  cutChanged = cutChanged || AnyLine(a, last, IsCommitScissors);
  controlEdited = controlEdited || AnyLine(a, last, MayHoldControl);

  if (how_.Off) return;
  // A control changes what follows it, or the whole text. Markdown parts read alone are given
  // the controls of the rest; elsewhere documents that hold one are rare.
  bool markdown = !how_.Source && how_.Format == DocumentFormat::Markdown;
  if ((controlled || controls_ > 0) && (how_.Source || how_.Format != DocumentFormat::Plain) &&
      (!markdown || controlEdited))
    return CheckAll(check);
  if (how_.Source) return RecheckSource(a, last, oldExit, check);
  if (how_.Format == DocumentFormat::Markdown) {
    if (MayOpenFrontMatter(lines_[0].Text)) return CheckAll(check);
    if (verbatim && !AnyLine(a, last, MayBeFence)) {
      // Code stays code: nothing to check, no block changes.
      for (size_t i = a; i < last; ++i) lines_[i].Verbatim = true;
      return;
    }
    if (reached) return CheckAll(check);
    return RecheckMarkdown(a, last, std::move(labels), check);
  }
  if (how_.Format == DocumentFormat::Commit && cutChanged) return CheckAll(check);
  // Math, environments and arguments run across lines; TeX documents are small enough to read
  // again whole.
  if (how_.Format == DocumentFormat::Tex) return CheckAll(check);
  CheckLines(a, last, last, check);
}

void LspDocument::CheckAll(const CheckFn& check) {
  if (how_.Off) return;
  CheckLines(0, lines_.size(), lines_.size(), check);
}

// Replaces lines [FIRST, LAST) with new ones holding TEXTS, moving the lines after only when
// their number changes.
void LspDocument::Splice(size_t first, size_t last, std::vector<std::string>& texts) {
  for (size_t i = first; i < last; ++i) controls_ -= lines_[i].Control;
  for (const std::string& text : texts) controls_ += MayHoldControl(text);
  size_t kept = std::min(last - first, texts.size());
  for (size_t i = 0; i < kept; ++i) lines_[first + i] = NewLine(std::move(texts[i]));
  auto at = lines_.begin() + static_cast<long>(first + kept);
  if (texts.size() < last - first) {
    lines_.erase(at, lines_.begin() + static_cast<long>(last));
    return;
  }
  std::vector<Line> inserted;
  for (size_t i = kept; i < texts.size(); ++i) inserted.push_back(NewLine(std::move(texts[i])));
  lines_.insert(at, std::make_move_iterator(inserted.begin()),
                std::make_move_iterator(inserted.end()));
}

bool LspDocument::AnyLine(size_t first, size_t last, bool (*test)(std::string_view)) const {
  for (size_t i = first; i < last; ++i)
    if (test(lines_[i].Text)) return true;
  return false;
}

// A Markdown edit: the blocks it touched, then the blocks that use a label it defined or
// undefined.
void LspDocument::RecheckMarkdown(size_t first, size_t last, std::vector<std::string> labels,
                                  const CheckFn& check) {
  if ((definitions_ > 0 || controls_ > 0) && !ContextCopyable()) return CheckAll(check);
  if (!RecheckBlocks(first, last, labels, check)) return;
  if (leaks_ > 0 || (!labels.empty() && !RecheckUsers(labels, check))) CheckAll(check);
}

// From the last line before [FIRST, LAST) where a parse may start afresh, to a line after it
// that both the old and the new reading start afresh at. Each try that fails goes at least
// twice as far. LABELS ends as those defined before or after, not both.
bool LspDocument::RecheckBlocks(size_t first, size_t last, std::vector<std::string>& labels,
                                const CheckFn& check) {
  size_t start = first;
  while (start > 0 && !(start < first && lines_[start].Fresh)) --start;
  auto nextFresh = [this](size_t from) {
    while (from < lines_.size() && !lines_[from].Fresh) ++from;
    return from;
  };
  size_t stop = nextFresh(last);
  for (size_t span = 64;; span *= 2) {
    if (stop >= lines_.size()) {
      CheckAll(check);
      return false;
    }
    size_t beyond = nextFresh(stop + 1);
    std::vector<std::string> before = LabelsIn(start, stop);
    std::vector<bool> controlsShown = ControlsShown(start, stop);
    if (CheckLines(start, beyond, stop, check)) {
      if (ControlsShown(start, stop) != controlsShown) {
        CheckAll(check);  // a control went into code or came out
        return false;
      }
      before.insert(before.end(), labels.begin(), labels.end());
      std::vector<std::string> after = LabelsIn(start, stop);
      std::ranges::sort(before), std::ranges::sort(after);
      before.erase(std::unique(before.begin(), before.end()), before.end());
      after.erase(std::unique(after.begin(), after.end()), after.end());
      labels.clear();
      std::ranges::set_symmetric_difference(before, after, std::back_inserter(labels));
      return true;
    }
    stop = nextFresh(std::max(beyond, stop + span));
  }
}

// Re-reads the blocks of the lines that may use one of CHANGED. False when the whole text
// must be read: a label not plainly written, or a block read again that changed a label too.
bool LspDocument::RecheckUsers(const std::vector<std::string>& changed, const CheckFn& check) {
  std::vector<std::string> keys;
  for (const std::string& label : changed) {
    if (label.empty()) return false;
    keys.push_back(label.substr(0, label.find(' ')));
  }
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (!MayUse(lines_[i].Text, keys)) continue;
    std::vector<std::string> labels;
    if (!RecheckBlocks(i, i + 1, labels, check)) return true;
    if (!labels.empty()) return false;
  }
  return true;
}

std::vector<std::string> LspDocument::LabelsIn(size_t first, size_t last) const {
  std::vector<std::string> labels;
  for (size_t i = first; i < last; ++i)
    if (lines_[i].Definition) labels.push_back(DefinedLabel(lines_[i].Text));
  return labels;
}

// Each definition [FIRST, LAST) may use alone at the top level, its markers and indentation taken
// off, so that the definitions hold for a part of the text read before them, and none changes its
// reading.
std::string LspDocument::DefinitionContext(size_t first, size_t last) const {
  NamedWords named;
  for (size_t i = first; i < last; ++i) named.Add(lines_[i].Text);
  std::string context;
  bool open = false;
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (i == first) i = last, open = false;
    if (i >= lines_.size()) break;
    const Line& line = lines_[i];
    std::string_view text = line.Text;
    if (line.Definition && !named.MayName(DefinedLabel(text))) {
      open = false;
      continue;
    }
    if (line.Definition) {
      context += context.empty() ? "" : "\n\n";
      context += text.substr(std::min(text.size(), text.find_first_not_of(" \t>*+-0123456789.)")));
    } else if (line.DefinitionRest && open) {
      context += '\n';
      context += text.substr(std::min(text.size(), text.find_first_not_of(" \t>")));
    }
    open = line.Definition || (open && line.DefinitionRest);
  }
  return context.empty() ? context : context + "\n\n";
}

// What the controls outside [FIRST, LAST) leave for it: the words they ignore, and whether
// a region they disable runs on into it.
std::string LspDocument::ControlContext(size_t first, size_t last) const {
  std::string before, ignored;
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (i == first) i = last;
    if (i >= lines_.size()) break;
    if (!lines_[i].Control || lines_[i].Verbatim) continue;
    for (const std::string& word :
         ReadInlineControls(lines_[i].Text, DocumentFormat::Markdown).Ignored)
      ignored += ' ' + word;
    // Each alone, so that one that skips the next line skips none of the others.
    if (i < first) before += lines_[i].Text + "\n\n";
  }
  std::string context;
  if (!ignored.empty()) context += "<!-- lexmoor: ignore" + ignored + " -->\n\n";
  before += 'x';
  InlineControls state = ReadInlineControls(before, DocumentFormat::Markdown);
  if (!state.Hidden.empty() && state.Hidden.back().first == before.size() - 1)
    context += "<!-- lexmoor-disable -->\n\n";
  return context;
}

std::vector<bool> LspDocument::ControlsShown(size_t first, size_t last) const {
  std::vector<bool> shown;
  for (size_t i = first; i < last; ++i)
    if (lines_[i].Control) shown.push_back(!lines_[i].Verbatim);
  return shown;
}

// Definitions on lines a lone carriage return parts are not copied line by line, nor a
// control on a line that may be a fence.
bool LspDocument::ContextCopyable() const {
  for (const Line& line : lines_) {
    if ((line.Definition || line.DefinitionRest || line.Control) &&
        line.Text.find('\r') != std::string::npos)
      return false;
    if (line.Control && MayBeFence(line.Text)) return false;
  }
  return true;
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
  bool markdown = how_.Format == DocumentFormat::Markdown && !how_.Source;
  std::string utf8 = markdown && definitions_ > 0 ? DefinitionContext(first, last) : "";
  if (markdown && controls_ > 0) utf8 += ControlContext(first, last);
  auto skip = static_cast<size_t>(std::count(utf8.begin(), utf8.end(), '\n'));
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
    if (keep < last && !read.Fresh[keep - first + skip]) return false;
    for (size_t i = first; i < keep; ++i) {
      Line& line = lines_[i];
      size_t at = i - first + skip;
      definitions_ -= line.Definition, leaks_ -= line.HtmlLeak;
      line.Fresh = read.Fresh[at];
      line.Definition = read.Definition[at];
      line.DefinitionRest = read.DefinitionRest[at];
      line.HtmlLeak = read.HtmlLeak[at];
      line.Verbatim = read.Verbatim[at];
      definitions_ += line.Definition, leaks_ += line.HtmlLeak;
    }
  }
  std::vector<Finding> found;
  check(std::move(text), format, found);
  for (size_t i = first; i < keep; ++i) lines_[i].Words.clear();
  std::optional<LineColumns> columns;
  size_t columnsLine = keep;
  for (const Finding& f : found) {
    if (static_cast<size_t>(f.Line - 1) < skip) continue;
    size_t line = first + static_cast<size_t>(f.Line - 1) - skip;
    if (line >= keep) break;
    if (line != columnsLine) columns.emplace(lines_[line].Text), columnsLine = line;
    size_t column = static_cast<size_t>(f.Column - 1);
    long from = columns->At(column), to = columns->At(column + f.Length);
    lines_[line].Words.push_back({from, to, f.Word, f.Length, ShownWord(f)});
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

const LineWord* LspDocument::WordFor(LspPosition from, LspPosition to, size_t& line) const {
  if (to.Line < from.Line || (to.Line == from.Line && to.Character < from.Character))
    std::swap(from, to);
  if (from.Line < 0 || static_cast<size_t>(from.Line) >= lines_.size()) return nullptr;
  line = static_cast<size_t>(from.Line);
  const std::vector<LineWord>& first = WordsOn(line);
  for (const LineWord& w : first)
    if (w.From <= from.Character && from.Character < w.To) return &w;
  for (const LineWord& w : first)
    if (w.To == from.Character) return &w;
  size_t last = std::min(static_cast<size_t>(to.Line), lines_.size() - 1);
  for (; line <= last; ++line)
    for (const LineWord& w : WordsOn(line))
      if ((line > static_cast<size_t>(from.Line) || w.To > from.Character) &&
          (line < static_cast<size_t>(to.Line) || w.From < to.Character))
        return &w;
  return nullptr;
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
