#include <gtest/gtest.h>

#include "MainDictFixture.h"
#include "TestFiles.h"
#include "dictionary/KnownWords.h"
#include "lexmoor/Dictionary.h"
#include "lexmoor/UserDict.h"

using namespace lexmoor;

namespace {

class MainWords : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteBytes(main_, BuildImage({"cat", "the", "zoo's"}));
    ASSERT_TRUE(OpenMainDict(engine_, main_));
    StringList none;
    handle_ = CreateUserDict(engine_, user_, none);
    ASSERT_GE(handle_, 0);
    ASSERT_TRUE(AddUserWord(engine_, "dog", handle_));
    ASSERT_TRUE(AddUserWord(engine_, "bird's", handle_));
  }
  EngineHandle engine_;
  TempDir dir_{"known"};
  std::string main_ = dir_ / "MAIN.DCT";
  std::string user_ = dir_ / "USER.DCT";
  int16_t handle_ = -1;
};

// The whole lookup splits into the main sections and the user dictionary, 's retry included.
TEST_F(MainWords, MainOnlyLookupAndRememberedAnswers) {
  struct Case {
    const char* word;
    bool main, all;
  } cases[] = {
      {"cat", true, true},    {"Cat's", true, true},   {"dog", false, true},
      {"dog's", false, true}, {"bird", false, false},  {"bird's", false, true},
      {"zoo's", true, true},  {"zoo", false, false},   {"x", true, true},
      {"cow", false, false},  {"THE's's", true, true}, {"dogs", false, false},
  };
  KnownWords known(engine_);
  for (int round = 0; round < 2; ++round) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.word);
      EXPECT_EQ(LookupMainWord(engine_, c.word), c.main);
      EXPECT_EQ(LookupWord(engine_, c.word), c.all);
      EXPECT_EQ(known.Known(c.word), c.main);
    }
  }
  EXPECT_FALSE(known.Known(std::string(300, 'c')));  // too long to remember: looked up
  // A long run of new words rests the table; the answers stay the same through it and after.
  for (int k = 0; k < 200000; ++k) {
    std::string word = k % 50000 < 30000 ? "q" + std::to_string(k) : cases[k % 12].word;
    ASSERT_EQ(known.Known(word), LookupMainWord(engine_, word)) << word;
  }
  // Answers belong to the dictionary that gave them.
  CloseAllDicts(engine_);
  WriteBytes(main_, BuildImage({"cow"}));
  ASSERT_TRUE(OpenMainDict(engine_, main_));
  known.Forget();
  EXPECT_TRUE(known.Known("cow"));
  EXPECT_FALSE(known.Known("cat"));
}

// Far more entries than one read of the entry cache brings in: every word of a large tree is
// found through blocks read ahead, and nothing else is.
TEST(EntryCache, BlocksReadAheadHoldTheirOwnEntries) {
  std::vector<std::string> words;
  for (char a = 'a'; a <= 'z'; ++a)
    for (char b = 'a'; b <= 'z'; b += 3)
      for (char c = 'b'; c <= 'z'; c += 4) words.push_back(std::string{a, b, c, 'q'});
  TempDir dir{"cache"};
  std::string path = dir / "BIG.DCT";
  BuildOptions plain;
  plain.ShareSubtrees = false;
  WriteBytes(path, BuildImage(words, plain));
  EngineHandle engine;
  ASSERT_TRUE(OpenMainDict(engine, path));
  ASSERT_GT(engine->Blocks->EntryCount, 8 * 32 * 4);
  // Backwards first, so that the reads ahead land in slots the later lookups find filled.
  for (auto w = words.rbegin(); w != words.rend(); ++w) EXPECT_TRUE(LookupWord(engine, *w)) << *w;
  for (const std::string& w : words) {
    EXPECT_TRUE(LookupWord(engine, w)) << w;
    EXPECT_FALSE(LookupWord(engine, w.substr(0, 3) + "r")) << w;
  }
}

}  // namespace
