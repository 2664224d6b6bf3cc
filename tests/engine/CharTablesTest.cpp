#include <gtest/gtest.h>

#include "lexmoor/CharTables.h"
#include "lexmoor/Engine.h"

using namespace lexmoor;

namespace {

// The tables are fixed when the program is compiled, before any engine exists.
static_assert(UpCaseTable[0xFF] == 0x9F && UpCaseTable[0xF0] == 0xF0);
static_assert(LetterCode[0xE9] == 40 && LetterCode[0xFF] == 30 && LetterCode[0xD7] == 0);

TEST(CharTables, FoldingsKeepTheIrregularLetters) {
  EXPECT_EQ(UpCaseChar(0xFF), 0x9F);
  EXPECT_EQ(LowCaseChar(0x9F), 0xFF);
  for (unsigned char c : {0xF0, 0xF7, 0xDF}) EXPECT_EQ(UpCaseChar(c), c) << int(c);
  for (unsigned char c : {0xD0, 0xD7, 0xDF}) EXPECT_EQ(LowCaseChar(c), c) << int(c);
  for (int c = 0; c < 256; ++c) {
    unsigned char u = UpCaseChar(static_cast<unsigned char>(c));
    if (u != c) {
      EXPECT_EQ(LowCaseChar(u), c) << c;
    }
  }
}

TEST(CharTables, LetterCodes) {
  struct Case {
    unsigned char c;
    int code;
  } cases[] = {{'a', 0},   {'A', 0},   {'Z', 25},  {'\'', 26}, {'-', 27}, {0xE9, 40},
               {0xC9, 40}, {0xFF, 30}, {0xF0, 62}, {0xD0, 47}, {'`', 63}, {'1', 0},
               {' ', 0},   {0xD7, 0},  {0x9A, 28}, {0x9C, 29}, {0xDF, 61}};
  for (const Case& k : cases) EXPECT_EQ(LetterCode[k.c], k.code) << int(k.c);
  EXPECT_EQ(Alphabet[0xC5], 'F');
}

TEST(CharTables, NewEngineIsEmpty) {
  EngineHandle engine;
  EXPECT_EQ(engine->Blocks, nullptr);
  EXPECT_EQ(engine->ResultList.Count(), 0);
  EXPECT_EQ(engine->NextHandle, 2);
  EXPECT_EQ(UpCaseWord(""), "");
  EXPECT_EQ(UpCaseWord("d\xE9j\xE0 vu"), "D\xC9J\xC0 VU");
}

// The letter case that suggestions copy from the misspelt word: Ð and ð, which no folding
// pairs, count as capitals, ß (lower case without a capital) does not; × and ÷ are no letters.
TEST(CharTables, LetterCase) {
  auto in = [](int c, std::initializer_list<std::pair<int, int>> ranges) {
    for (auto [lo, hi] : ranges)
      if (c >= lo && c <= hi) return true;
    return false;
  };
  for (int c = 0; c < 256; ++c) {
    auto u = static_cast<unsigned char>(c);
    EXPECT_EQ(IsCapital(u), in(c, {{'A', 'Z'},
                                   {0x81, 0x81},  // a letter beyond the code page
                                   {0x8A, 0x8A},
                                   {0x8C, 0x8C},
                                   {0x9F, 0x9F},
                                   {0xC0, 0xD6},
                                   {0xD8, 0xDE},
                                   {0xF0, 0xF0}}))
        << c;
    EXPECT_EQ(
        IsLowerCase(u),
        in(c, {{'a', 'z'}, {0x9A, 0x9A}, {0x9C, 0x9C}, {0xE0, 0xEF}, {0xF1, 0xF6}, {0xF8, 0xFF}}))
        << c;
  }
}

}  // namespace
