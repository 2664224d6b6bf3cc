// Comments and string literals of source files: what each language's table keeps.
#include <gtest/gtest.h>

#include <string>

#include "SourceComments.h"
#include "lexmoor/WordRule.h"

using namespace lexmoor;

namespace {

std::string WordsLeft(std::string text, const SourceLanguage& language) {
  std::string original = text;
  HideSourceCode(text, language);
  EXPECT_EQ(text.size(), original.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (original[i] == '\n' || original[i] == '\r') {
      EXPECT_EQ(text[i], original[i]) << "at " << i;
    }
  }
  std::string words;
  for (WordSpan w = FindWord(text, 0); w.Length; w = FindWord(text, w.Offset + w.Length))
    words += (words.empty() ? "" : " ") + text.substr(w.Offset, w.Length);
  return words;
}

struct SourceCase {
  const char* name;
  const char* language;
  const char* text;
  const char* words;
};

const SourceCase kSourceCases[] = {
    {"c line and block comments", "c", "int x = 1; // one wrd\n/* two\n   lines */ int y;\n",
     "one wrd two lines"},
    {"c strings with escapes and conversions", "cpp",
     "printf(\"\\tHello %s and %-8.3lu wrld\\n\", name);\n", "Hello and wrld"},
    {"c character literals hide what they hold", "c", "char q = '\"'; f(\"said\");\n", "said"},
    {"c++ raw strings span lines", "cpp", "auto s = R\"(first\nsecond)\"; code\n", "first second"},
    {"a comment marker inside a string is text", "c", "s = \"a // b\"; code\n", "a b"},
    {"python comments, strings and docstrings", "python",
     "def f(x):  # cmment\n    \"\"\"Docs\n    go on\"\"\"\n    return 'it''s' + x\n",
     "cmment Docs go on it s"},
    {"python placeholders", "python", "print(f\"{name} has {count:>4} items\")\n", "has items"},
    {"shell hash only at a word's start", "sh",
     "echo $# \"${#arr}\" # a commnt\nx='single quoted'\n", "a commnt single quoted"},
    {"rust nested-free comments and raw strings", "rust",
     "fn f<'a>(x: &'a str) { // note\n    let s = r#\"raw \"text\"\n    end\"#; }\n",
     "note raw text end"},
    {"go raw strings keep backslashes", "go", "s := `a\\nb\nc` // tail\n", "a nb c tail"},
    {"javascript templates", "javascript", "const t = `Hi ${user}, welcme`; /* bye */\n",
     "Hi welcme bye"},
    {"java text blocks", "java", "String s = \"\"\"\n  Block text\n  \"\"\"; int code;\n",
     "Block text"},
    {"lua long comments and strings", "lua",
     "-- short\n--[==[ long\ncomment ]==] x = [[long\nstring]] .. \"q\"\n",
     "short long comment long string q"},
    {"an unclosed string ends at the line's end", "c", "s = \"open\nint code;\n", "open"},
    {"crlf lines", "python", "x = 1  # one\r\n# two\r\n", "one two"},
};

class SourceCommentsTest : public ::testing::TestWithParam<SourceCase> {};

TEST_P(SourceCommentsTest, KeepsOnlyCommentsAndStrings) {
  const SourceCase& c = GetParam();
  const SourceLanguage* language = SourceLanguageNamed(c.language);
  ASSERT_NE(language, nullptr);
  EXPECT_EQ(WordsLeft(c.text, *language), c.words);
}

INSTANTIATE_TEST_SUITE_P(Languages, SourceCommentsTest, ::testing::ValuesIn(kSourceCases),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

// A line re-read alone from the state the line before ended in reads as within the whole.
TEST(SourceComments, LineByLineMatchesWholeText) {
  const SourceLanguage& c = *SourceLanguageNamed("c");
  std::string text = "a /* b\nc\nd */ e \"f\" // g\nh\n";
  std::string whole = text;
  HideSourceCode(whole, c);
  std::string joined;
  SourceState state;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = std::min(text.find('\n', start), text.size());
    std::string line = text.substr(start, end - start);
    state = HideSourceLine(line, c, state);
    joined += line + (end < text.size() ? "\n" : "");
    start = end + 1;
  }
  EXPECT_EQ(joined, whole);
}

TEST(SourceComments, LanguagesByNameAndPath) {
  EXPECT_EQ(SourceLanguageForPath("src/Main.CPP"), SourceLanguageNamed("cpp"));
  EXPECT_EQ(SourceLanguageForPath("a/b.py"), SourceLanguageNamed("python"));
  EXPECT_EQ(SourceLanguageForPath("tool/CMakeLists.txt"), SourceLanguageNamed("cmake"));
  EXPECT_EQ(SourceLanguageForPath("notes.txt"), nullptr);
  EXPECT_EQ(SourceLanguageForPath(".bashrc"), nullptr);
  EXPECT_EQ(SourceLanguageNamed("markdown"), nullptr);
}

}  // namespace
