// The language server's incremental check: after every edit of a document, the diagnostics it
// keeps by re-checking only what the edit reaches are those of checking the new text afresh,
// and its text is the one a plain replacement of the range makes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "FileCheck.h"
#include "FuzzDict.h"
#include "FuzzEdits.h"
#include "FuzzInput.h"
#include "LspDocument.h"
#include "LspText.h"
#include "lexmoor/Cp1252.h"
#include "lexmoor/Dictionary.h"
#include "lexmoor/Engine.h"

using namespace lexmoor;

namespace {

constexpr size_t kMaxEdits = 64;

// Words the seeds use, so that some are known and the misspellings stand out.
const std::vector<std::string> kKnown = {
    "a",     "and",  "body",    "code", "comment", "end",    "here",  "in",      "inside",
    "is",    "item", "line",    "more", "note",    "one",    "quote", "some",    "tail",
    "text",  "the",  "two",     "with", "x",       "y",      "title", "int",     "char",
    "block", "doc",  "subject", "diff", "see",     "inline", "it's",  "caf\xE9", "na\xEFve"};

FileChecker& Checker() {
  static FileChecker* checker = [] {
    static EngineHandle engine;
    std::string path = ScratchDir() + "/edits.dct";
    if (!WriteWholeFile(path, BuildFuzzDict(kKnown, 65535, true)) || !OpenMainDict(engine, path))
      std::abort();
    return new FileChecker(engine, engine);
  }();
  return *checker;
}

ReadAs ReadAsOf(uint8_t byte) {
  std::string_view name = kEditFormats[byte % std::size(kEditFormats)];
  ReadAs how;
  if ((how.Source = SourceLanguageNamed(name))) return how;
  if (!ParseDocumentFormat(std::string(name), how.Format)) std::abort();
  return how;
}

// What opens and closes the blocks, comments, strings and math of the formats, so that a few
// mutated bytes reach them.
const std::vector<std::string> kPieces = {"```",
                                          "~~~",
                                          "\n",
                                          "\r\n",
                                          "\n\n",
                                          "<!--",
                                          "-->",
                                          "/*",
                                          "*/",
                                          "//",
                                          "#",
                                          "\"",
                                          "'",
                                          "\"\"\"",
                                          "'''",
                                          "\\",
                                          "- ",
                                          "> ",
                                          "1. ",
                                          "    ",
                                          "\t",
                                          "---",
                                          "===",
                                          "+++",
                                          "# ",
                                          "[a]: /u",
                                          "[a]",
                                          "[wrold]: /u \"t\"",
                                          "[wrold]",
                                          "[x][Wrold]",
                                          "[wrold][]",
                                          "]:",
                                          "<span>",
                                          "<!-- lexmoor: ignore wrold -->",
                                          " wrold ",
                                          "speling",
                                          "<pre>",
                                          "</pre>",
                                          "<div>",
                                          "</div>",
                                          "<b>",
                                          "|a|b|\n|-|-|",
                                          "|",
                                          "$",
                                          "$$",
                                          "%",
                                          "\\[",
                                          "\\]",
                                          "\\begin{equation}",
                                          "\\end{equation}",
                                          "\\emph{",
                                          "}",
                                          "{",
                                          "`",
                                          "# ------------------------ >8 ------------------------",
                                          "diff --git a/x b/x",
                                          "lexmoor-disable",
                                          "lexmoor-enable",
                                          "lexmoor-disable-next-line",
                                          "lexmoor: ignore wrold",
                                          "http://exmple.org/wrold",
                                          "caf\xC3\xA9",
                                          "\xF0\x9F\x98\x80",
                                          "\xE2\x80\x99",
                                          "\xCC\x81",
                                          "\xC2\xA0",
                                          "\xC2\x85",
                                          "\f",
                                          std::string(1, '\0')};

// What the server is given is always UTF-8: other bytes are read as cp1252. kPieceMark and the
// byte after it stand for a piece.
std::string Expand(std::string_view bytes) {
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    size_t end = std::min(bytes.find(kPieceMark, i), bytes.size());
    std::string_view run = bytes.substr(i, end - i);
    out += IsValidUtf8(run) ? std::string(run) : Cp1252ToUtf8(run);
    if (end + 1 < bytes.size())
      out += kPieces[static_cast<uint8_t>(bytes[end + 1]) % kPieces.size()];
    i = end + 1;
  }
  return out;
}

long Special(uint8_t byte) {
  constexpr long kFar = 1L << 40;
  const long values[] = {-1,
                         -2,
                         -kFar,
                         kFar,
                         std::numeric_limits<long>::min(),
                         std::numeric_limits<long>::max(),
                         1L << 31,
                         1L << 16};
  return values[byte - kSpecialPosition];
}

LspPosition PositionOf(uint8_t line, uint8_t character, size_t lines) {
  return {line >= kSpecialPosition ? Special(line) : static_cast<long>(line % (lines + 1)),
          character >= kSpecialPosition ? Special(character) : static_cast<long>(character)};
}

std::vector<std::string> Diagnostics(const LspDocument& doc) {
  std::vector<std::string> out;
  for (size_t line = 0; line < doc.LineCount(); ++line)
    for (const LineWord& w : doc.WordsOn(line))
      out.push_back(std::to_string(line) + ":" + std::to_string(w.From) + "-" +
                    std::to_string(w.To) + " " + w.Shown + " [" + w.Word + "/" +
                    std::to_string(w.Length) + "]");
  return out;
}

// Control bytes shown as escapes, so that the report shows the whole text.
std::string Shown(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x20 || c == '\n') {
      out += c;
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(c));
      out += escape;
    }
  }
  return out;
}

[[noreturn]] void Differ(const std::string& before, LspPosition from, LspPosition to,
                         const std::string& piece, const std::vector<std::string>& incremental,
                         const std::vector<std::string>& fresh) {
  std::fprintf(stderr, "edit %ld:%ld-%ld:%ld of\n%s\nreplaced with [%s]\nincremental:\n", from.Line,
               from.Character, to.Line, to.Character, Shown(before).c_str(), Shown(piece).c_str());
  for (const std::string& d : incremental) std::fprintf(stderr, "  %s\n", Shown(d).c_str());
  std::fprintf(stderr, "fresh:\n");
  for (const std::string& d : fresh) std::fprintf(stderr, "  %s\n", Shown(d).c_str());
  __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  ReadAs how = ReadAsOf(data[0]);
  AcceptedWords accepted;
  LspDocument::CheckFn check = [&accepted](CheckText text, DocumentFormat format,
                                           std::vector<Finding>& found) {
    Checker().CheckBuffer(std::move(text), format, accepted, found);
  };
  size_t mark = input.find(kEditMark);
  std::string text = Expand(input.substr(0, mark));
  LspDocument doc(text, how);
  doc.CheckAll(check);
  for (size_t edits = 0; mark != std::string_view::npos && edits < kMaxEdits; ++edits) {
    input.remove_prefix(mark + 1);
    if (input.size() < 4) break;
    auto byte = [&](size_t k) { return static_cast<uint8_t>(input[k]); };
    LspPosition from = PositionOf(byte(0), byte(1), doc.LineCount());
    LspPosition to = PositionOf(byte(2), byte(3), doc.LineCount());
    input.remove_prefix(4);
    mark = input.find(kEditMark);
    std::string piece = Expand(input.substr(0, mark));

    std::string before = text;
    doc.Replace(from, to, piece, check);
    ReplaceRange(text, from, to, piece);
    if (doc.Text() != text) Differ(before, from, to, piece, {"text: " + doc.Text()}, {text});
    LspDocument fresh(text, how);
    fresh.CheckAll(check);
    std::vector<std::string> incremental = Diagnostics(doc), whole = Diagnostics(fresh);
    if (incremental != whole) Differ(before, from, to, piece, incremental, whole);
  }
  return 0;
}
