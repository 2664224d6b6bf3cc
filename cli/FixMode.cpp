#include "FixMode.h"

#include <algorithm>
#include <cctype>

#include "lexmoor/CharTables.h"
#include "lexmoor/Cp1252.h"
#include "lexmoor/Dictionary.h"
#include "lexmoor/Suggestions.h"
#include "lexmoor/WordRule.h"

namespace lexmoor {

namespace {

// Costs in hundredths of a plain typing error (Suggestions.h). The dearest first choice still
// applied, less for a word of three letters, where one edit is a third of it; how far ahead of
// the next the first must be; and how much likelier a suggestion the files use elsewhere is.
// Chosen on misspellings put into real documents (bench/fix_documents.sh).
constexpr int kMostFixCost = 100;
constexpr int kMostTinyFixCost = 60;
constexpr int kMostShortFixCost = 70;
constexpr size_t kTinyWord = 3, kShortWord = 4;
constexpr int kLeastLead = 30;
constexpr int kMostUnusedFixCost = 60;
constexpr int kUsedWordBonus = 60;
constexpr int kCandidates = 6;
// What a letter typed twice or once too few costs, for a common word.
constexpr int kDoubledLetterCost = 40;

// A curly apostrophe in UTF-8.
constexpr std::string_view kCurlyApostrophe = "\xE2\x80\x99";

// The form a word is counted under: ASCII letters in lower case, ’ as ', no apostrophes
// around it.
std::string CountedForm(std::string_view word) {
  std::string form;
  for (size_t i = 0; i < word.size(); ++i) {
    if (word.compare(i, kCurlyApostrophe.size(), kCurlyApostrophe) == 0) {
      form += '\'';
      i += kCurlyApostrophe.size() - 1;
    } else {
      char c = word[i];
      form += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
  }
  size_t first = form.find_first_not_of('\''), last = form.find_last_not_of('\'');
  return first == std::string::npos ? std::string() : form.substr(first, last - first + 1);
}

bool IsAsciiWordByte(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '\'';
}

// The length of the character at I, and whether it belongs to a word: ASCII letters, digits,
// _ and ', and every other character of UTF-8 but the punctuation of U+0080..U+00BF and
// U+2000..U+206F (’ excepted); in Windows-1252 the letters from 0xC0 on and ’.
size_t CharAt(std::string_view text, size_t i, bool utf8, bool& inWord) {
  auto c = static_cast<unsigned char>(text[i]);
  if (c < 0x80 || !utf8) {
    inWord = c < 0x80 ? IsAsciiWordByte(c) : c >= 0xC0 || c == 0x92;
    return 1;
  }
  size_t n = std::min<size_t>(c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2, text.size() - i);
  bool punctuation = c == 0xC2 || (c == 0xE2 && n == 3 &&
                                   (static_cast<unsigned char>(text[i + 1]) & 0xFE) == 0x80);
  inWord = !punctuation || text.substr(i, n) == kCurlyApostrophe;
  return n;
}

bool AllLowerCase(const std::string& word) {
  return std::none_of(word.begin(), word.end(),
                      [](char c) { return IsCapital(static_cast<unsigned char>(c)); });
}

// Lower case, or a capital first letter and lower case after it.
bool PlainCase(const std::string& word) {
  return !word.empty() && AllLowerCase(word.substr(1));
}

// Endings a word takes that a dictionary may lack for a term (structs, decodings).
constexpr std::string_view kEndings[] = {"s", "es", "ed", "d", "ing", "er", "ers", "ly"};

// A known word with an ending the dictionary lacks is a term, not a slip.
bool IsInflectionOf(const std::string& word, const std::string& stem) {
  std::string upWord = UpCaseWord(word), upStem = UpCaseWord(stem);
  if (upWord.compare(0, upStem.size(), upStem) != 0) return false;
  std::string ending = word.substr(stem.size());
  // andd and filess are slips: -d follows an e, -s no s.
  char last = static_cast<char>(upStem.empty() ? 0 : upStem.back());
  if ((ending == "d" && last != 'E') || (ending == "s" && last == 'S')) return false;
  return std::any_of(std::begin(kEndings), std::end(kEndings),
                     [&](std::string_view e) { return e == ending; });
}

// Spellings of one word in different countries (initialise, honour, centre), which
// only a dictionary of the other calls a slip.
bool IsSpellingVariant(const std::string& word, const std::string& other) {
  constexpr std::pair<std::string_view, std::string_view> kVariants[] = {
      {"ISE", "IZE"}, {"ISA", "IZA"}, {"ISI", "IZI"}, {"YSE", "YZE"}, {"OUR", "OR"},
      {"TRE", "TER"}, {"AE", "E"},    {"OE", "E"},    {"OGUE", "OG"}};
  std::string a = UpCaseWord(word), b = UpCaseWord(other);
  for (const auto& [one, two] : kVariants) {
    for (size_t at = a.find(one); at != std::string::npos; at = a.find(one, at + 1))
      if (std::string(a).replace(at, one.size(), two) == b) return true;
    for (size_t at = b.find(one); at != std::string::npos; at = b.find(one, at + 1))
      if (std::string(b).replace(at, one.size(), two) == a) return true;
  }
  return false;
}

size_t CountApostrophes(const std::string& s) {
  return static_cast<size_t>(
      std::count_if(s.begin(), s.end(), [](char c) { return IsApostrophe(c); }));
}

// The byte offset of each fix, counting columns in characters as the check does.
bool Locate(const std::string& bytes, bool utf8, const std::vector<Fix>& fixes,
            std::vector<size_t>& offsets) {
  long line = 1, column = 1;
  size_t next = 0;
  for (size_t i = 0; i <= bytes.size() && next < fixes.size(); ++i) {
    bool starts =
        i == bytes.size() || !utf8 || (static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80;
    if (!starts) continue;
    while (next < fixes.size() && fixes[next].Line == line && fixes[next].Column == column)
      offsets.push_back(i), ++next;
    if (i == bytes.size()) break;
    if (bytes[i] == '\n')
      ++line, column = 1;
    else
      ++column;
  }
  return next == fixes.size();
}

bool IsAsciiAlnum(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Whether the word at bytes [at, end) stands as prose: not joined to a path, a file name, an
// identifier, an option or markup.
bool StandsFree(const std::string& bytes, size_t at, size_t end) {
  constexpr std::string_view kJoinsBefore = "./\\-_@#$%=~&+^|`<{:";
  constexpr std::string_view kJoinsAfter = "/\\-_@=(`<{>";
  if (at > 0) {
    auto c = static_cast<unsigned char>(bytes[at - 1]);
    if (IsAsciiAlnum(c) || kJoinsBefore.find(static_cast<char>(c)) != std::string_view::npos)
      return false;
  }
  if (end < bytes.size()) {
    auto c = static_cast<unsigned char>(bytes[end]);
    if (IsAsciiAlnum(c) || kJoinsAfter.find(static_cast<char>(c)) != std::string_view::npos)
      return false;
    bool joinsNext =
        end + 1 < bytes.size() && !std::isspace(static_cast<unsigned char>(bytes[end + 1]));
    if ((c == '.' || c == ':') && joinsNext) return false;
  }
  return true;
}

// Whether the word at AT follows the end of a sentence in running text: a capital there may
// be a slip, while one at a line's start (a heading, a list of names) is as likely a name.
bool FollowsSentenceEnd(const std::string& bytes, size_t at) {
  constexpr std::string_view kBetween = " \t\r\n*_\"'(";
  size_t newlines = 0;
  while (at > 0) {
    auto c = static_cast<unsigned char>(bytes[at - 1]);
    if (c == '.' || c == '!' || c == '?')
      return at > 1 && std::isalpha(static_cast<unsigned char>(bytes[at - 2])) && newlines < 2;
    if (c == '\n') ++newlines;
    if (c < 0x80 && kBetween.find(static_cast<char>(c)) == std::string_view::npos) return false;
    --at;  // bytes of UTF-8 quotes too
  }
  return false;
}

// The lines of TEXT, each with its line end.
std::vector<std::string_view> Lines(const std::string& text) {
  std::vector<std::string_view> lines;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    end = end == std::string::npos ? text.size() : end + 1;
    lines.push_back(std::string_view(text).substr(at, end - at));
    at = end;
  }
  return lines;
}

void AddDiffLine(std::string& diff, char mark, std::string_view line) {
  diff += mark;
  diff += line;
  if (line.empty() || line.back() != '\n') diff += "\n\\ No newline at end of file\n";
}

}  // namespace

void WordCounts::CountText(std::string_view bytes) {
  bool utf8 = IsValidUtf8(bytes), inWord = false;
  size_t start = 0;
  for (size_t i = 0; i <= bytes.size();) {
    size_t n = i < bytes.size() ? CharAt(bytes, i, utf8, inWord) : 1;
    if (i == bytes.size() || !inWord) {
      if (i > start) {
        std::string_view word = bytes.substr(start, i - start);
        std::string form = CountedForm(utf8 ? word : std::string_view(Cp1252ToUtf8(word)));
        if (!form.empty()) ++counts_[form];
      }
      start = i + n;
    }
    i += n;
  }
}

unsigned WordCounts::Of(std::string_view word) const {
  auto it = counts_.find(CountedForm(word));
  return it == counts_.end() ? 0 : it->second;
}

// A word made of two known words (filesystem, codebase), or one the files also write with an
// ending more or less, where that is no known word either (struct beside structs), is a term
// of the text.
bool FixChooser::IsTerm(const std::string& word) {
  // Shorter parts join too easily: connect-ins, sub-lass.
  constexpr size_t kLeastPart = 4, kLeastStem = 3;
  for (size_t cut = kLeastPart; cut + kLeastPart <= word.size(); ++cut) {
    if (LookupWord(main_, word.substr(0, cut)) && LookupWord(main_, word.substr(cut))) return true;
  }
  std::string utf8 = Cp1252ToUtf8(word);
  for (std::string_view e : kEndings) {
    std::string longer = word + std::string(e);
    if (counts_.Of(utf8 + std::string(e)) > 0 && !LookupWord(main_, longer)) return true;
    if (word.size() > e.size() + kLeastStem &&
        word.compare(word.size() - e.size(), e.size(), e) == 0) {
      std::string stem = word.substr(0, word.size() - e.size());
      if (counts_.Of(Cp1252ToUtf8(stem)) > 0 && !LookupWord(main_, stem)) return true;
      // gzipped beside gzip
      size_t n = stem.size();
      if (n > kLeastStem && stem[n - 1] == stem[n - 2] &&
          counts_.Of(Cp1252ToUtf8(stem.substr(0, n - 1))) > 0)
        return true;
    }
  }
  return false;
}

std::string FixChooser::Correction(const std::string& word) {
  if (word.size() < kTinyWord || !PlainCase(word) || counts_.Of(Cp1252ToUtf8(word)) != 1) return {};
  struct Choice {
    int weighed, cost;
    std::string text;
  };
  std::vector<Choice> choices;
  for (ScoredSuggestion& s : SuggestBestScored(main_, word, kCandidates)) {
    // A name's lower-case spelling is not a correction; nor is one that drops a closing quote.
    if (UpCaseWord(s.Text) == UpCaseWord(word) || CountApostrophes(s.Text) < CountApostrophes(word))
      continue;
    int weighed = s.Cost - (counts_.Of(Cp1252ToUtf8(s.Text)) > 0 ? kUsedWordBonus : 0);
    choices.push_back({weighed, s.Cost, std::move(s.Text)});
  }
  std::stable_sort(choices.begin(), choices.end(),
                   [](const Choice& a, const Choice& b) { return a.weighed < b.weighed; });
  if (choices.empty()) return {};
  int most = word.size() <= kTinyWord    ? kMostTinyFixCost
             : word.size() <= kShortWord ? kMostShortFixCost
                                         : kMostFixCost;
  if (choices[0].cost > most) return {};
  // A dearer edit is taken only towards a word the files use elsewhere (frontend is no
  // fronted where nothing else is).
  if (choices[0].cost > kMostUnusedFixCost && choices[0].weighed == choices[0].cost) return {};
  if (choices.size() > 1 && choices[1].weighed - choices[0].weighed < kLeastLead) return {};
  // A word whose stem or longer form is offered is kept whole, as is another country's
  // spelling; so is a term, unless the correction is a letter doubled or not (callled is no
  // call and led).
  const std::string& best = choices[0].text;
  if (IsInflectionOf(word, best) || IsInflectionOf(best, word) || IsSpellingVariant(word, best))
    return {};
  if (choices[0].cost > kDoubledLetterCost && IsTerm(word)) return {};
  return choices[0].text;
}

std::vector<Fix> FixChooser::Choose(const std::vector<Finding>& found) {
  std::vector<Fix> fixes;
  for (size_t k = 0; k < found.size(); ++k) {
    const Finding& f = found[k];
    // A part of an identifier is the code's to choose, however it is spelt.
    if (f.InIdentifier || f.Length != f.Word.size() || !f.Foreign.empty()) continue;
    std::string correction = Correction(f.Word);
    if (!correction.empty()) fixes.push_back({f.Line, f.Column, f.Word, correction, f.At, k});
  }
  return fixes;
}

bool ApplyFixes(const std::string& bytes, std::vector<Fix>& fixes, std::string& result) {
  bool utf8 = IsValidUtf8(bytes);
  std::vector<size_t> offsets;
  if (!Locate(bytes, utf8, fixes, offsets)) return false;
  std::vector<Fix> applied;
  size_t done = 0;
  for (size_t k = 0; k < fixes.size(); ++k) {
    std::string word = utf8 ? Cp1252ToUtf8(fixes[k].Word) : fixes[k].Word;
    size_t at = offsets[k], end = at + word.size();
    if (at < done || bytes.compare(at, word.size(), word) != 0) return false;
    if (!StandsFree(bytes, at, end) ||
        (!AllLowerCase(fixes[k].Word) && !FollowsSentenceEnd(bytes, at)))
      continue;
    result.append(bytes, done, at - done);
    result += utf8 ? Cp1252ToUtf8(fixes[k].Replacement) : fixes[k].Replacement;
    done = end;
    applied.push_back(std::move(fixes[k]));
  }
  result.append(bytes, done);
  fixes = std::move(applied);
  return true;
}

std::string UnifiedDiff(const std::string& path, const std::string& before,
                        const std::string& after) {
  constexpr size_t kContext = 3;
  std::vector<std::string_view> old = Lines(before), now = Lines(after);
  std::string diff;
  if (old.size() != now.size()) return diff;
  for (size_t k = 0; k < old.size();) {
    if (old[k] == now[k]) {
      ++k;
      continue;
    }
    // A hunk runs on while the next change is within twice the context.
    size_t from = k >= kContext ? k - kContext : 0, last = k;
    for (size_t j = k + 1; j < old.size() && j <= last + 2 * kContext; ++j)
      if (old[j] != now[j]) last = j;
    size_t to = std::min(old.size(), last + kContext + 1);
    if (diff.empty()) diff = "--- " + path + "\n+++ " + path + "\n";
    std::string range = std::to_string(from + 1) + "," + std::to_string(to - from);
    diff += "@@ -" + range + " +" + range + " @@\n";
    for (size_t j = from; j < to; ++j) {
      if (old[j] == now[j]) {
        AddDiffLine(diff, ' ', old[j]);
      } else {
        AddDiffLine(diff, '-', old[j]);
        AddDiffLine(diff, '+', now[j]);
      }
    }
    k = to;
  }
  return diff;
}

}  // namespace lexmoor
