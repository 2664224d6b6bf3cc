#include "FileCheck.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "CliSupport.h"
#include "InlineControls.h"
#include "SourceComments.h"
#include "TextInput.h"
#include "lexmoor/Cp1252.h"
#include "lexmoor/WordRule.h"

namespace lexmoor {

namespace {

// How far into a file a NUL byte marks it as binary.
constexpr size_t kBinaryProbe = 8000;
// Whether an identifier's parts are checked one by one, or the word as it stands.
enum class Identifiers { Whole, Split };
// How many findings are held before they are offered: a block of unknown words holds many.
constexpr size_t kHeldFindings = 1024;

// Prose with no format of its own around it: the one reading that may go block by block.
bool IsText(const ReadAs& how) {
  return how.Format == DocumentFormat::Text && !how.Source;
}

// Finds the words of a text given in blocks, keeping lines and columns across them.
class Scanner {
 public:
  // Scanned, when set, is offered the findings as they grow.
  Scanner(DocumentLookup& words, const AcceptedWords& accepted, std::vector<Finding>& found,
          const ScannedFn* scanned, Identifiers identifiers)
      : words_(words),
        accepted_(accepted),
        found_(found),
        scanned_(scanned),
        identifiers_(identifiers) {
    carry_.reserve(kLongestWord);
  }
  // Foreign: the characters the code page lacks in the text scanned next, at offsets from the
  // start of the input; utf8: whether the file's bytes are UTF-8 (for byte columns).
  void Scan(std::string_view text, const std::vector<ForeignLetter>& foreign, bool utf8);
  void Finish() {
    if (carrying_) EndWord(carry_, carryLength_, carryTrailing_);
    carrying_ = false;
  }

 private:
  const char* ContinueCarried(const char* p, const char* end);
  void StartWord(const char* at);
  unsigned char ByteBefore(const char* at, size_t back) const;
  void EndWord(std::string_view word, size_t length, size_t trailing,
               InnerApostrophe inner = InnerApostrophe::Unknown);
  bool Known(std::string_view w) const { return words_.Known(w) || accepted_.Accepts(w); }
  bool ReportUnknownParts(std::string_view word);
  void Report(std::string_view word, size_t length, size_t into, bool part);
  void CountWordColumns();
  void CountColumnsTo(long to);

  DocumentLookup& words_;
  const AcceptedWords& accepted_;
  std::vector<Finding>& found_;
  const ScannedFn* scanned_;
  Identifiers identifiers_;
  // A word cut by the end of a block: its first characters and its whole length so far.
  std::string carry_;
  size_t carryLength_ = 0;
  size_t carryTrailing_ = 0;  // the apostrophes it ends in so far
  bool carrying_ = false;
  QuoteTracker quotes_;
  unsigned char tail_[2] = {0, 0};  // the last two bytes before the block, the nearer first
  // Characters before the current block, and the offset of the current line's start.
  long base_ = 0, lineStart_ = 0;
  long line_ = 1, wordLine_ = 0, wordColumn_ = 0;
  const char* block_ = nullptr;
  long wordAt_ = 0;  // the current word's offset from the start of the input
  ByteColumns wordColumns_;
  bool wordCounted_ = false;  // whether wordColumns_ is the current word's
  const std::vector<ForeignLetter>* foreign_ = nullptr;
  bool utf8_ = true;
  ColumnCounter columns_;
  long countedTo_ = 0;  // the offset up to which columns_ has counted the current line
};

void Scanner::Scan(std::string_view text, const std::vector<ForeignLetter>& foreign, bool utf8) {
  foreign_ = &foreign;
  utf8_ = utf8;
  const auto* kind = WordKinds.data();
  const char* p = text.data();
  const char* end = p + text.size();
  block_ = p;
  if (carrying_) p = ContinueCarried(p, end);
  while (p < end) {
    uint8_t k = kind[static_cast<unsigned char>(*p)];
    if (!(k & (kLetterKind | kLineEndKind))) {
      ++p;
      continue;
    }
    if (k & kLineEndKind) {
      ++line_;
      lineStart_ = countedTo_ = base_ + (++p - block_);
      columns_.NewLine();
      quotes_.LineEnds();
      continue;
    }
    const char* start = p;
    uint8_t seen = 0;
    while (p < end && ((k = kind[static_cast<unsigned char>(*p)]) & kWordKind)) seen |= k, ++p;
    StartWord(start);
    std::string_view run(start, static_cast<size_t>(p - start));
    if (p == end) {
      CountWordColumns();  // the block's text is gone once the word ends in the next
      carrying_ = true;
      carryLength_ = run.size();
      carryTrailing_ = TrailingApostrophes(run);
      carry_.assign(start, std::min(carryLength_, kLongestWord));
      break;
    }
    if (seen & kApostropheKind)
      EndWord(run, run.size(), TrailingApostrophes(run));
    else
      EndWord(run, run.size(), 0, InnerApostrophe::None);
  }
  CountColumnsTo(base_ + static_cast<long>(text.size()));  // the line goes on in the next block
  base_ += static_cast<long>(text.size());
  for (size_t i = std::min<size_t>(text.size(), 2); i > 0; --i)
    tail_[1] = tail_[0], tail_[0] = static_cast<unsigned char>(text[text.size() - i]);
}

// Takes the rest of a word the previous block ended in; where the scan goes on.
const char* Scanner::ContinueCarried(const char* p, const char* end) {
  const char* start = p;
  while (p < end && IsWordChar(static_cast<unsigned char>(*p))) ++p;
  std::string_view more(start, static_cast<size_t>(p - start));
  size_t room = kLongestWord - carry_.size();
  carry_.append(more.substr(0, room));
  carryLength_ += more.size();
  size_t trailing = TrailingApostrophes(more);
  carryTrailing_ = trailing == more.size() ? carryTrailing_ + trailing : trailing;
  if (p < end) {
    carrying_ = false;
    EndWord(carry_, carryLength_, carryTrailing_);
  }
  return p;
}

void Scanner::StartWord(const char* at) {
  wordLine_ = line_;
  wordAt_ = base_ + (at - block_);
  wordColumn_ = wordAt_ - lineStart_ + 1;
  wordCounted_ = false;
  quotes_.WordStarts(ByteBefore(at, 1), ByteBefore(at, 2));
}

// A byte before AT, which may lie in the block before; 0 before the text's start.
unsigned char Scanner::ByteBefore(const char* at, size_t back) const {
  size_t into = static_cast<size_t>(at - block_);
  if (into >= back) return static_cast<unsigned char>(at[-static_cast<long>(back)]);
  return tail_[back - into - 1];
}

// Columns are counted only up to the words reported: most words are known.
void Scanner::CountWordColumns() {
  if (wordCounted_) return;
  CountColumnsTo(wordAt_);
  wordColumns_ = columns_.Now();
  wordCounted_ = true;
}

// Counts the current line's columns up to input offset TO, within the current block.
void Scanner::CountColumnsTo(long to) {
  long from = std::max(countedTo_, base_);
  if (to <= from) return;
  columns_.Count(std::string_view(block_ + (from - base_), static_cast<size_t>(to - from)),
                 static_cast<size_t>(from), *foreign_, utf8_);
  countedTo_ = to;
}

// LENGTH is the whole length of the word and the TRAILING apostrophes after it; WORD holds at
// most their first kLongestWord characters.
void Scanner::EndWord(std::string_view word, size_t length, size_t trailing,
                      InnerApostrophe inner) {
  length -= trailing;
  if (length <= kLongestWord) {
    WordVerdict verdict = CheckWord(
        word.substr(0, length), trailing, quotes_, [this](std::string_view w) { return Known(w); },
        inner);
    if (verdict.Known) return;
    length = verdict.Length;
    if (identifiers_ == Identifiers::Split && ReportUnknownParts(word.substr(0, length))) return;
  } else if (trailing > 0) {
    quotes_.Closes();
  }
  Report(word, length, 0, false);
}

// An identifier's unknown parts, each where it stands; false when WORD is no identifier.
bool Scanner::ReportUnknownParts(std::string_view word) {
  IdentifierSplit split =
      CheckIdentifierParts(word, [this](std::string_view w) { return Known(w); });
  for (const WordSpan& part : split.Unknown)
    Report(word.substr(part.Offset, part.Length), part.Length, part.Offset, true);
  return split.Split;
}

// Reports the LENGTH characters of WORD, which starts INTO characters after the current word.
void Scanner::Report(std::string_view word, size_t length, size_t into, bool part) {
  CountWordColumns();
  word = word.substr(0, std::min(length, kLongestWord));
  auto at = static_cast<size_t>(wordAt_) + into;
  ByteColumns columns = wordColumns_;
  if (into > 0) {  // the word's letters before the part: no tabs, so columns just add up
    ColumnCounter before;
    before.Count(std::string_view(word.data() - into, into), at - into, *foreign_, utf8_);
    columns.Bytes += before.Now().Bytes - 1, columns.Display += before.Now().Display - 1;
  }
  std::string shown;
  if (HasForeignLetter(word)) shown = CheckTextToUtf8(word, at, *foreign_);
  found_.push_back({wordLine_, wordColumn_ + static_cast<long>(into), columns, std::string(word),
                    length, std::move(shown), part});
  if (scanned_ && found_.size() % kHeldFindings == 0) (*scanned_)(found_, false);
}

}  // namespace

std::string ShownWord(const Finding& f) {
  return f.Foreign.empty() ? Cp1252ToUtf8(f.Word) : f.Foreign;
}

long ShownColumn(const Finding& f, ColumnUnit unit) {
  return ColumnIn(unit, f.Column, f.At);
}

CheckResult FileChecker::Check(const std::string& name, const ReadAs& how,
                               const AcceptedWords& accepted, std::vector<Finding>& found,
                               std::string& error, const ScannedFn* scanned) {
  TextInput input;
  // Text alone is read in blocks when large, so standard input is spooled to be read twice.
  if (!input.Open(name, error, IsText(how))) return CheckResult::Failed;
  Scanner scanner(words_, accepted, found, scanned, Identifiers::Whole);
  std::string_view block;
  std::string whole;
  std::vector<ForeignLetter> wholeForeign;
  bool first = true;
  const bool plain = how.Format == DocumentFormat::Plain;
  ReadAs read = how;
  while (input.Next(block)) {
    if (first && block.find('\0') < kBinaryProbe) return CheckResult::Binary;
    // A script is no prose, whatever its name.
    if (first && read == ReadAs{}) read.Source = SourceLanguageForScript(block);
    first = false;
    if (IsText(read) && input.InBlocks())
      return CheckTextInBlocks(input, block, accepted, found, error, scanned);
    if (!plain) {
      whole += block;  // the formats need the whole document
      wholeForeign.insert(wholeForeign.end(), input.Foreign().begin(), input.Foreign().end());
      continue;
    }
    // One reading of the user dictionary per block: a word another process adds while a
    // large text is checked is known from the next block on.
    scanner.Scan(block, input.Foreign(), input.IsUtf8());
    words_.EndStretch();
    if (scanned) (*scanned)(found, true);
  }
  if (!plain) {
    if (read.Source) HideSourceCode(whole, *read.Source);
    DocumentFormat format = read.Source ? DocumentFormat::Text : read.Format;
    CheckWhole(whole, wholeForeign, input.IsUtf8(), format, accepted, found, scanned);
  } else {
    scanner.Finish();
    words_.EndStretch();
  }
  if (scanned) (*scanned)(found, true);
  error = input.Error();
  return error.empty() ? CheckResult::Checked : CheckResult::Failed;
}

// Two passes over a large text: the words its controls ignore hold for the whole document, so
// they are gathered first; then it is checked block by block, the controls' state carried
// over. FIRST is the block already read.
CheckResult FileChecker::CheckTextInBlocks(TextInput& input, std::string_view first,
                                           const AcceptedWords& accepted,
                                           std::vector<Finding>& found, std::string& error,
                                           const ScannedFn* scanned) {
  AcceptedWords withIgnored;
  bool ignores = false;
  std::string_view block = first;
  do {
    for (const std::string& word : ReadInlineControls(block, DocumentFormat::Text).Ignored) {
      if (!ignores) withIgnored.Merge(accepted);
      ignores = true;
      withIgnored.AddWord(word);
    }
  } while (input.Next(block));
  // A read that failed still lets what comes before it be checked, with the words found so far.
  std::string firstError = input.Error();
  if (!input.Rewind()) {
    error = input.Error();
    return CheckResult::Failed;
  }
  Scanner scanner(words_, ignores ? withIgnored : accepted, found, scanned, Identifiers::Split);
  ControlState state;
  std::string text;
  while (input.Next(block)) {
    text.assign(block);
    InlineControls controls = ReadInlineControls(text, DocumentFormat::Text, state);
    HideNonProse(text, DocumentFormat::Text);
    HideControlled(text, controls);
    scanner.Scan(text, input.Foreign(), input.IsUtf8());
    words_.EndStretch();
    if (scanned) (*scanned)(found, true);
  }
  scanner.Finish();
  words_.EndStretch();
  if (scanned) (*scanned)(found, true);
  error = input.Error().empty() ? firstError : input.Error();
  return error.empty() ? CheckResult::Checked : CheckResult::Failed;
}

void FileChecker::CheckBuffer(CheckText text, DocumentFormat format, const AcceptedWords& accepted,
                              std::vector<Finding>& found) {
  CheckWhole(text.Text, text.Foreign, true, format, accepted, found, nullptr);
}

void FileChecker::CheckWhole(std::string& text, const std::vector<ForeignLetter>& foreign,
                             bool utf8, DocumentFormat format, const AcceptedWords& accepted,
                             std::vector<Finding>& found, const ScannedFn* scanned) {
  InlineControls controls = ReadInlineControls(text, format);
  HideNonProse(text, format);
  HideControlled(text, controls);
  AcceptedWords withIgnored;
  if (!controls.Ignored.empty()) {
    withIgnored.Merge(accepted);
    for (const std::string& word : controls.Ignored) withIgnored.AddWord(word);
  }
  Scanner scanner(words_, controls.Ignored.empty() ? accepted : withIgnored, found, scanned,
                  Identifiers::Split);
  scanner.Scan(text, foreign, utf8);
  scanner.Finish();
  words_.EndStretch();
}

}  // namespace lexmoor
