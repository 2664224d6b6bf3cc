// An open document and its unknown words, kept line by line so that an edit re-checks only
// the lines it touched and those whose reading depends on them: the rest of a Markdown block,
// the lines a comment or string opened in a source file now covers, the lines that use a link
// reference label the edit defined or undefined. The whole text is read again while unclosed
// raw HTML is in it, when the edit touched a line that may hold an inline control, and outside
// Markdown while any line may hold one. What it finds is what a check of the whole text finds.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "DocumentFormat.h"
#include "FileCheck.h"
#include "LspText.h"
#include "SourceComments.h"

namespace lexmoor {

// An unknown word on its line: UTF-16 columns, the word in cp1252 for looking it up again.
struct LineWord {
  long From = 0, To = 0;
  std::string Word;
  size_t Length = 0;
  std::string Shown;  // UTF-8
};

class LspDocument {
 public:
  // Checks a text read as FORMAT; the findings' lines count from 1 within it.
  using CheckFn = std::function<void(CheckText, DocumentFormat, std::vector<Finding>&)>;

  LspDocument(std::string_view text, ReadAs how) : how_(how) { SetText(text); }
  void SetText(std::string_view text);
  void SetReadAs(ReadAs how) { how_ = how; }
  const ReadAs& How() const { return how_; }
  // Replaces the text between two positions, then re-checks what the edit may change.
  void Replace(LspPosition from, LspPosition to, std::string_view text, const CheckFn& check);
  void CheckAll(const CheckFn& check);
  // Drops the words KNOWN now holds (after a word was added or accepted).
  void Forget(const std::function<bool(const LineWord&)>& known);

  size_t LineCount() const { return lines_.size(); }
  const std::string& LineText(size_t line) const { return lines_[line].Text; }
  // The words to report on LINE: none below a commit message's scissors, none when off.
  const std::vector<LineWord>& WordsOn(size_t line) const;
  // The word a code action over [FROM, TO] is for: the one holding FROM (or ending there),
  // else the first the range overlaps; null when none. Its line goes to LINE.
  const LineWord* WordFor(LspPosition from, LspPosition to, size_t& line) const;
  // The text between two positions.
  std::string Slice(LspPosition from, LspPosition to) const;
  std::string Text() const;

 private:
  struct Line {
    std::string Text;  // UTF-8, without its line end
    std::vector<LineWord> Words;
    SourceState Exit;             // source files: the state the next line starts in
    bool Fresh = false;           // Markdown: a parse may start here afresh
    bool Definition = false;      // Markdown: a link reference definition starts here
    bool DefinitionRest = false;  // Markdown: the rest of a definition (target, title)
    bool HtmlLeak = false;        // Markdown: hiding an unclosed tag here reaches beyond its block
    bool Verbatim = false;        // Markdown: inside a fenced code block at the top level
    bool Control = false;         // may hold an inline control, which reaches the whole text
  };

  static Line NewLine(std::string text);
  void Splice(size_t first, size_t last, std::vector<std::string>& texts);
  // Byte offset of a position within its line (clamped as ReplaceRange clamps).
  size_t LineOf(LspPosition at) const;
  size_t OffsetIn(size_t line, LspPosition at) const;
  bool CheckLines(size_t first, size_t last, size_t keep, const CheckFn& check);
  void RecheckMarkdown(size_t first, size_t last, std::vector<std::string> labels,
                       const CheckFn& check);
  // Re-reads the blocks around [FIRST, LAST); the labels defined there before go to LABELS,
  // those after are returned. False when the whole text was read instead.
  bool RecheckBlocks(size_t first, size_t last, std::vector<std::string>& labels,
                     const CheckFn& check);
  bool RecheckUsers(const std::vector<std::string>& changed, const CheckFn& check);
  std::vector<std::string> LabelsIn(size_t first, size_t last) const;
  // The definitions outside [FIRST, LAST), copied so that they hold for a part read alone.
  std::string DefinitionContext(size_t first, size_t last) const;
  std::string ControlContext(size_t first, size_t last) const;
  // For each line of [FIRST, LAST) that may hold a control: whether it is outside code.
  std::vector<bool> ControlsShown(size_t first, size_t last) const;
  bool ContextCopyable() const;
  void RecheckSource(size_t first, size_t last, SourceState oldExit, const CheckFn& check);
  bool AnyLine(size_t first, size_t last, bool (*test)(std::string_view)) const;

  std::vector<Line> lines_;
  ReadAs how_;
  size_t scissors_ = static_cast<size_t>(-1);  // commit messages: the first scissors line
  size_t definitions_ = 0;                     // Markdown: lines that may define a link reference
  size_t leaks_ = 0;                           // Markdown: lines with HtmlLeak
  size_t controls_ = 0;                        // lines with Control
};

}  // namespace lexmoor
