// Which characters beyond the code page make words when UTF-8 text is read for checking.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lexmoor/Cp1252.h"
#include "lexmoor/WordRule.h"

using namespace lexmoor;

namespace {

// The words of UTF-8 text as the word rule finds them, each in UTF-8 at its character offset.
std::vector<std::pair<size_t, std::string>> WordsOf(const std::string& utf8) {
  CheckText text;
  Utf8ToCheckText(utf8, text);
  std::vector<std::pair<size_t, std::string>> words;
  for (WordSpan w = FindWord(text.Text, 0); w.Length > 0;
       w = FindWord(text.Text, w.Offset + w.Length))
    words.emplace_back(
        w.Offset, CheckTextToUtf8(text.Text.substr(w.Offset, w.Length), w.Offset, text.Foreign));
  return words;
}

TEST(CheckText, EastAsianScriptsMakeNoWords) {
  struct Row {
    const char* name;
    std::string text;
    std::vector<std::pair<size_t, std::string>> words;
  } rows[] = {
      {"a letter beyond the code page stays in its word",
       "in Łódź now",
       {{0, "in"}, {3, "Łódź"}, {8, "now"}}},
      {"a fullwidth Latin letter is one too", "Ａx", {{0, "Ａx"}}},
      {"Han", "日本語 and 中文。", {{4, "and"}}},
      {"Hiragana and Katakana with the prolonged sound mark", "テキストのコンピューター", {}},
      {"halfwidth Katakana and a combining voiced mark", "ｶﾀｶﾅ か\u3099", {}},
      {"Hangul", "한국어 텍스트", {}},
      {"Latin glued to Han is a word of its own", "Tokyo東京teh", {{0, "Tokyo"}, {7, "teh"}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(WordsOf(row.text), row.words);
  }
}

}  // namespace
