#include "CheckedFile.h"

#include "lexmoor/Cp1252.h"
#include "lexmoor/FileReplace.h"
#include "lexmoor/RegularFile.h"
#include "lexmoor/WordRule.h"

namespace lexmoor {

namespace {

// Byte offset of character `column` in a UTF-8 line.
size_t ByteOffset(const std::string& line, size_t column) {
  size_t i = 0;
  for (size_t c = 0; c < column && i < line.size(); ++c) {
    ++i;
    while (i < line.size() && (static_cast<unsigned char>(line[i]) & 0xC0) == 0x80) ++i;
  }
  return i;
}

}  // namespace

bool CheckedFile::Load(const std::string& path, std::string& error) {
  std::string bytes;
  if (!ReadRegularFile(path, bytes, error)) return false;
  // Said before the corrections are made, not after.
  if (std::string why; !CanReplaceFile(path, why)) return error = "cannot be saved: " + why, false;
  path_ = path;
  utf8_ = IsValidUtf8(bytes);
  if (!utf8_) bytes = Cp1252ToUtf8(bytes);
  size_t firstEnd = bytes.find('\n');
  lineEnd_ =
      firstEnd != std::string::npos && firstEnd > 0 && bytes[firstEnd - 1] == '\r' ? "\r\n" : "\n";
  finalEnd_ = bytes.empty() || bytes.back() == '\n';
  lines_.clear();
  for (size_t start = 0; start < bytes.size();) {
    size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    if (lineEnd_ == "\r\n" && !line.empty() && line.back() == '\r') line.pop_back();
    lines_.push_back(std::move(line));
    start = end + 1;
  }
  return true;
}

bool CheckedFile::FindUnknown(size_t line, size_t column, QuoteTracker& quotes,
                              const KnownFn& known, WordAt& word) const {
  CheckText text;
  for (; line < lines_.size(); ++line, column = 0) {
    if (column == 0) quotes.LineEnds();
    Utf8ToCheckText(lines_[line], text);
    for (WordSpan span = FindWord(text.Text, column); span.Length > 0;
         span = FindWord(text.Text, span.Offset + span.Length)) {
      quotes.WordStartsAt(text.Text, span.Offset);
      std::string_view letters = std::string_view(text.Text).substr(span.Offset, span.Length);
      WordVerdict verdict = CheckWord(letters, span.Trailing, quotes, known);
      if (verdict.Known) continue;
      std::string cp = text.Text.substr(span.Offset, verdict.Length);
      word = {line, span.Offset, cp.size(), CheckTextToUtf8(cp, span.Offset, text.Foreign), cp};
      return true;
    }
  }
  return false;
}

bool CheckedFile::CanHold(const std::string& text) const {
  if (!IsValidUtf8(text)) return false;
  return utf8_ || Cp1252ToUtf8(Utf8ToCp1252(text, '\0')) == text;
}

bool CheckedFile::Replace(const WordAt& word, const std::string& text) {
  if (!CanHold(text) || text.find('\n') != std::string::npos) return false;
  std::string& line = lines_[word.Line];
  size_t from = ByteOffset(line, word.Column);
  size_t to = ByteOffset(line, word.Column + word.Length);
  line.replace(from, to - from, text);
  ++changes_;
  return true;
}

bool CheckedFile::Save(bool backup, std::string& error) const {
  std::string bytes;
  for (size_t i = 0; i < lines_.size(); ++i) {
    bytes += lines_[i];
    if (i + 1 < lines_.size() || finalEnd_) bytes += lineEnd_;
  }
  if (!utf8_) bytes = Utf8ToCp1252(bytes);
  return ReplaceFile(path_, bytes, error, backup ? path_ + ".bak" : std::string());
}

}  // namespace lexmoor
