// The words of a document: a word starts at a letter and runs over letters and apostrophes
// (' and ’, 0x92 in Windows-1252, which typeset text writes for it); digits, hyphens and every
// other byte end it. Text is Windows-1252, in which kForeignLetter stands for any letter the
// code page lacks, so Unicode letters decide where words end. The window's check, lxm check,
// lxm -a, lxm -c and the language server all find and check words through this rule, so they
// always agree.
//
// Apostrophes after a word's last letter are not among its letters: they close a quotation
// ('hello'), mark a plural's possessive (users'), or, now and then, belong to the word. So:
// - The dictionaries are asked about a word with every ’ written ', so doesn’t is doesn't
//   and the text keeps the character its author typed.
// - A word followed by apostrophes is known when it is known without them, or with one
//   (a dictionary word such as French aujourd'), and an elision X'Y is known when X' and Y
//   are (French l'homme, Italian dell'anno).
// - An unknown word is reported, and replaced, without the apostrophes after it, except a
//   single one after a last letter other than s when no quotation opened earlier on the line
//   is still open: dont’ is reported whole, so a replacement takes the apostrophe along.
//   A quotation opens at a quote (' ’ ‘ `) right before a word's first letter that itself
//   follows a line start or a character that is neither a letter, a digit nor an apostrophe;
//   the next apostrophe after a word closes the latest one open; a line end closes all.
// - A leading apostrophe is never part of a word: 'tis is checked as tis, '90s as s.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lexmoor {

// ’ (U+2019) in Windows-1252.
inline constexpr unsigned char kTypographicApostrophe = 0x92;

// Bits of WordKinds: one table load tells a scan all it needs about a byte.
inline constexpr uint8_t kLetterKind = 1, kWordKind = 2, kLineEndKind = 4, kApostropheKind = 8;

namespace detail {
constexpr std::array<uint8_t, 256> MakeWordKinds() {
  std::array<uint8_t, 256> kinds{};
  auto letters = [&](int from, int to) {
    for (int c = from; c <= to; ++c) kinds[static_cast<size_t>(c)] = kLetterKind | kWordKind;
  };
  // × (0xD7) and ÷ (0xF7) sit among the accented letters but are none.
  letters('A', 'Z'), letters('a', 'z'), letters(0xC0, 0xD6), letters(0xD8, 0xF6);
  letters(0xF8, 0xFF);
  for (int c : {0x8A, 0x8C, 0x9A, 0x9C, 0x9F}) letters(c, c);
  letters(0x81, 0x81);  // kForeignLetter (Cp1252.h): a letter the code page lacks
  kinds['\''] = kinds[kTypographicApostrophe] = kWordKind | kApostropheKind;
  kinds['\n'] = kLineEndKind;
  return kinds;
}
}  // namespace detail

inline constexpr std::array<uint8_t, 256> WordKinds = detail::MakeWordKinds();

// A letter: where a word can start.
constexpr bool IsWordLetter(unsigned char c) {
  return WordKinds[c] & kLetterKind;
}
// A letter or an apostrophe: what a word runs over.
constexpr bool IsWordChar(unsigned char c) {
  return WordKinds[c] & kWordKind;
}
// ' or ’.
constexpr bool IsApostrophe(unsigned char c) {
  return WordKinds[c] & kApostropheKind;
}

// Where a word lies in a text, in bytes from its start.
struct WordSpan {
  size_t Offset = 0;
  size_t Length = 0;    // 0: no word; otherwise the word ends in a letter
  size_t Trailing = 0;  // the apostrophes right after it
};

// The first word that starts at `from` or later. With none, Length is 0 and Offset is where the
// search stopped: the end of the text, or `from` when that lies beyond it.
WordSpan FindWord(std::string_view text, size_t from);

// How many apostrophes end TEXT.
constexpr size_t TrailingApostrophes(std::string_view text) {
  size_t n = 0;
  while (n < text.size() && IsApostrophe(static_cast<unsigned char>(text[text.size() - 1 - n])))
    ++n;
  return n;
}
// The word as the dictionaries spell it: every ’ as '.
std::string DictionarySpelling(std::string_view word);
// Replacement with its apostrophes as Word writes them: ’ when Word has ’ and no '.
std::string InApostrophesOf(std::string Replacement, std::string_view Word);

// The quotations of one line, followed from word to word.
class QuoteTracker {
 public:
  // A word starts right after the character BEFORE, which follows EARLIER (0 for either where
  // the line starts before it). A quote there opens a quotation when EARLIER is neither a
  // letter, a digit nor an apostrophe.
  void WordStarts(unsigned char before, unsigned char earlier) {
    if ((IsApostrophe(before) || before == 0x91 || before == '`') && !IsWordChar(earlier) &&
        !(earlier >= '0' && earlier <= '9'))
      ++open_;
  }
  // The same for a word at OFFSET of a line of text.
  void WordStartsAt(std::string_view line, size_t offset);
  // Called once for each word followed by apostrophes: true when the first of them closes a
  // quotation, which is then closed.
  bool Closes();
  void LineEnds() { open_ = 0; }

 private:
  size_t open_ = 0;
};

// A word of a document checked: Known, else the Length from its start that is reported.
struct WordVerdict {
  bool Known = false;
  size_t Length = 0;
};

// For each spelling of the dictionaries the rule asks about: true when known.
using KnownFn = std::function<bool(std::string_view spelling)>;

// The rule for words with apostrophes; Word has no apostrophe after its last letter.
bool KnownWithApostrophes(std::string_view Word, size_t Trailing, const KnownFn& Known);

// Whether a word has an apostrophe among its letters, for a caller whose scan already knows.
enum class InnerApostrophe { Unknown, None };

// Checks a word found by FindWord (Word its letters, Trailing the apostrophes after it), after
// Quotes was told where it starts. Known is asked only about dictionary spellings, and a word
// without apostrophes, the common case, is asked about once, as it stands.
template <class Fn>
WordVerdict CheckWord(std::string_view Word, size_t Trailing, QuoteTracker& Quotes, Fn&& Known,
                      InnerApostrophe Inner = InnerApostrophe::Unknown) {
  size_t length = Word.size();
  if (Trailing > 0 && !Quotes.Closes() && Trailing == 1 && (Word.back() | 0x20) != 's') ++length;
  bool plain = Trailing == 0;
  for (size_t i = 0; plain && Inner == InnerApostrophe::Unknown && i < Word.size(); ++i)
    plain = !IsApostrophe(static_cast<unsigned char>(Word[i]));
  if (plain) return {Known(Word), length};
  return {KnownWithApostrophes(Word, Trailing, Known), length};
}

// An identifier written in prose (mergeProps, HashMap, XMLHttpRequest) joins words that are
// checked one by one, as programmers read it: it splits before a capital that follows a small
// letter and before the last of several capitals that a small letter follows. Parts of one
// letter (the i of iPhone, the X of getX) are left out: nothing there can be misspelt. A word
// that starts with two capitals and a small letter (HAus, PAris) is no identifier but the shift
// key held too long: it does not split. Apostrophes are no letters here and never split.
struct IdentifierSplit {
  bool Split = false;             // whether WORD is an identifier
  std::vector<WordSpan> Unknown;  // its parts the dictionaries do not hold, in order
};
// Checks the parts of WORD, a word the rule found unknown (its reported letters, perhaps
// with the apostrophe CheckWord kept); Known is asked only about dictionary spellings.
IdentifierSplit CheckIdentifierParts(std::string_view word, const KnownFn& Known);

// What may be stored as a word (in a dictionary or a word list): a letter, then letters with
// hyphens between two of them (x-ray) and apostrophes (', `, the typographic one) each after
// a letter (don't, goin', as the word rule reads them). So never a lone mark, a space, a
// control or any other character; the empty text is no word.
bool IsWholeWord(std::string_view word);

}  // namespace lexmoor
