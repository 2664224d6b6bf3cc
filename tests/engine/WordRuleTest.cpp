#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "lexmoor/WordRule.h"

using namespace lexmoor;

namespace {

using Words = std::vector<std::pair<size_t, std::string>>;  // offset, word

// Each word with the apostrophes after it written as that many '+'.
Words AllWords(std::string_view text, size_t from) {
  Words words;
  for (WordSpan w = FindWord(text, from); w.Length > 0; w = FindWord(text, w.Offset + w.Length))
    words.emplace_back(w.Offset,
                       std::string(text.substr(w.Offset, w.Length)) + std::string(w.Trailing, '+'));
  return words;
}

TEST(WordRule, WordsAndOffsets) {
  struct Row {
    const char* name;
    std::string text;
    size_t from;
    Words words;
  } rows[] = {
      {"plain words", "The cat  sat.", 0, {{0, "The"}, {4, "cat"}, {9, "sat"}}},
      {"apostrophe inside", "don't o'clock", 0, {{0, "don't"}, {6, "o'clock"}}},
      {"apostrophe leading",
       "'tis ''twas \x92"
       "em",
       0,
       {{1, "tis"}, {7, "twas"}, {13, "em"}}},
      {"apostrophes after a word are no part of it",
       "users' rock'' it\x92 a'\x92",
       0,
       {{0, "users+"}, {7, "rock++"}, {14, "it+"}, {18, "a++"}}},
      {"typographic apostrophe inside",
       "doesn\x92t l\x92homme",
       0,
       {{0, "doesn\x92t"}, {8, "l\x92homme"}}},
      {"apostrophes alone", "' '' ' \x92", 0, {}},
      {"opening and closing quotes are none",
       "\x91"
       "a\x92 \x93"
       "b\x94",
       0,
       {{1, "a+"}, {5, "b"}}},
      {"hyphens", "well-known -x-", 0, {{0, "well"}, {5, "known"}, {12, "x"}}},
      {"digits", "B52 4x4 7", 0, {{0, "B"}, {5, "x"}}},
      {"accented cp1252 letters",
       "caf\xE9 \xC0la na\xEFve \xDF\xF0\xD0\xFE",
       0,
       {{0, "caf\xE9"}, {5, "\xC0la"}, {9, "na\xEFve"}, {15, "\xDF\xF0\xD0\xFE"}}},
      {"× ÷ (0xD7, 0xF7) are not letters",
       "2x\xD7y n\xF7m \xD7\xF7",
       0,
       {{1, "x"}, {3, "y"}, {5, "n"}, {7, "m"}}},
      {"Š Œ Ÿ š œ ÿ", "\x8A\x8C\x9F \x9A\x9C\xFF", 0, {{0, "\x8A\x8C\x9F"}, {4, "\x9A\x9C\xFF"}}},
      {"look-alikes that are no letters", "\x83\x8E\x9E\xAA\xB5\xBA", 0, {}},
      {"empty text", "", 0, {}},
      {"word at end of text", "end of it", 0, {{0, "end"}, {4, "of"}, {7, "it"}}},
      {"one letter at end of text", "a b", 0, {{0, "a"}, {2, "b"}}},
      {"from inside a word", "don't stop", 4, {{4, "t"}, {6, "stop"}}},
      {"from an apostrophe", "don't", 3, {{4, "t"}}},
      {"from the end", "word", 4, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(AllWords(row.text, row.from), row.words);
  }
}

TEST(WordRule, NoWordLeavesTheSearchAtTheEnd) {
  EXPECT_EQ(FindWord("1, 2 -", 0).Offset, 6u);
  EXPECT_EQ(FindWord("ab", 5).Offset, 5u);  // a start beyond the text stays where it was
  EXPECT_EQ(FindWord("ab", 5).Length, 0u);
}

}  // namespace

// Only what reads as a word may be stored: the rule every dictionary and word list addition
// goes through.
TEST(WordRule, WholeWords) {
  struct Row {
    std::string word;
    bool whole;
  } rows[] = {
      {"a", true},
      {"don't", true},
      {"goin'", true},
      {"x-ray", true},
      {"rock'n'roll", true},
      {"o`er", true},
      {"don\x92t", true},
      {"caf\xE9", true},
      {"\x81\xF3"
       "d\x81",
       true},
      {"", false},
      {"--", false},
      {"''''", false},
      {"-x-", false},
      {"x-", false},
      {"-x", false},
      {"'tis", false},
      {"a--b", false},
      {"a'-b", false},
      {"rock''", false},
      {"a b", false},
      {std::string("a\0b", 3), false},
      {"a\vb", false},
      {"a\fb", false},
      {"a?b", false},
      {"b4d", false},
      {"a\xD7"
       "b",
       false},
      {"x#y", false},
  };
  for (const Row& row : rows) EXPECT_EQ(IsWholeWord(row.word), row.whole) << row.word;
}
