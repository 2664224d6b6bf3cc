// The apostrophe and quote rules as every front end must apply them: one table, run by the
// tests of the window's check, lxm check, lxm -a, lxm -c and the language server.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace lexmoor {

// The main dictionary the rows are checked with.
inline const std::vector<std::string> kApostropheWords = {
    "say",       "hello", "now",   "doesn't", "you'll", "we've", "it",  "the",
    "boys",      "room",  "users", "guide",   "don't",  "tis",   "she", "aujourd'hui",
    "dell'anno", "l'",    "homme", "world",   "know",   "said"};

struct ReportedWord {
  size_t Column = 0;  // characters before it on its line
  std::string Word;   // UTF-8, as the text writes it
  bool operator==(const ReportedWord&) const = default;
};

struct ApostropheCase {
  const char* Name;
  std::string Text;  // one line, UTF-8
  std::vector<ReportedWord> Reported;
  // Text once the first word reported took its first suggestion of the best kind.
  std::string Fixed;
};

inline const std::vector<ApostropheCase> kApostropheCases = {
    {"typographic apostrophes inside words", "It’s, doesn’t, you’ll, we’ve.", {}, ""},
    {"a single-quoted word", "Say 'hello' now.", {}, ""},
    {"possessive plurals", "the boys' room, users' guide", {}, ""},
    {"a leading apostrophe", "'tis the '90s", {}, ""},
    {"elisions the dictionary holds or splits", "aujourd’hui dell’anno l’homme", {}, ""},
    {"a misspelling in quotes keeps them", "Say 'helo' now.", {{5, "helo"}}, "Say 'hello' now."},
    {"typographic quotes", "Say ‘helo’ now.", {{5, "helo"}}, "Say ‘hello’ now."},
    {"a quotation of several words",
     "‘I know helo’ she said",
     {{8, "helo"}},
     "‘I know hello’ she said"},
    {"the whole word with a typographic apostrophe",
     "dosen’t say",
     {{0, "dosen’t"}},
     "doesn’t say"},
    {"an apostrophe after a word outside quotes belongs to it",
     "dont’ say",
     {{0, "dont’"}},
     "don’t say"},
    {"after a possessive plural", "the boys’ wrld", {{10, "wrld"}}, "the boys’ world"},
    {"two words, a quote closed between them",
     "'helo' wrld' now",
     {{1, "helo"}, {7, "wrld'"}},
     "'hello' wrld' now"},
};

// "COLUMN:WORD" for each word, blank-separated: what a failed comparison shows.
inline std::string Described(const std::vector<ReportedWord>& words) {
  std::string out;
  for (const ReportedWord& w : words)
    out += (out.empty() ? "" : " ") + std::to_string(w.Column) + ":" + w.Word;
  return out;
}

// What a row's text becomes when the first word reported is replaced by REPLACEMENT (UTF-8).
inline std::string ReplaceReported(const ApostropheCase& row, const std::string& replacement) {
  // Columns count characters: find the byte where the word starts.
  size_t at = 0;
  for (size_t c = 0; c < row.Reported[0].Column && at < row.Text.size(); ++c) {
    ++at;
    while (at < row.Text.size() && (static_cast<unsigned char>(row.Text[at]) & 0xC0) == 0x80) ++at;
  }
  return row.Text.substr(0, at) + replacement + row.Text.substr(at + row.Reported[0].Word.size());
}

// The text expected after the first suggestion: Fixed, or Text when nothing is reported.
inline const std::string& FixedText(const ApostropheCase& row) {
  return row.Reported.empty() ? row.Text : row.Fixed;
}

}  // namespace lexmoor
