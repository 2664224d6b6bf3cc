#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>

#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "lexmoor/Dictionary.h"
#include "lexmoor/UserDict.h"

using namespace lexmoor;

namespace {

class UserDict : public ::testing::Test {
 protected:
  int16_t Create(std::vector<std::string> words = {}) {
    StringList list;
    for (auto& w : words) list.Add(w);
    return CreateUserDict(engine_, path_, list);
  }
  std::vector<std::string> List(int16_t h) { return ListUserWords(engine_, h).Items(); }
  CBlock* Block() { return engine_->Blocks; }

  EngineHandle engine_;
  TempDir dir_{"user"};
  std::string path_ = dir_ / "CUSTOM.DCT";
};

TEST_F(UserDict, NewFileIsExactAndEmpty) {
  int16_t h = Create();
  ASSERT_EQ(h, 2);
  std::string bytes = ReadBytes(path_);
  ASSERT_EQ(bytes.size(), 1578u);
  EXPECT_EQ(bytes.substr(0, 17), "USER DICTIONARY\r\n");
  EXPECT_EQ(bytes.substr(58, 3), "\r\n\x1A");
  const unsigned char header[] = {1, 0, 0, 0, 0xF4, 1, 0, 0, 1, 0, 0, 0, 0, 61, 0, 0, 0};
  EXPECT_EQ(bytes.substr(61, 17), std::string(reinterpret_cast<const char*>(header), 17));
  EXPECT_EQ(bytes.substr(78, 3), std::string("\0\0\xC0", 3));
  EXPECT_EQ(bytes.substr(81, 3), std::string("\xE8\xFD\xC0", 3));
  EXPECT_EQ(bytes.substr(1575, 3), std::string("\xE8\xFD\xC0", 3));
  EXPECT_EQ(Block()->EntryBase, 75);
  EXPECT_TRUE(List(h).empty());
  EXPECT_TRUE(LookupWord(engine_, "a"));
  EXPECT_EQ(OpenUserDict(engine_, path_), 3);
}

TEST_F(UserDict, AdditionsInEitherOrder) {
  int16_t h = Create();
  ASSERT_TRUE(AddUserWord(engine_, "cat", h));
  int32_t used = Block()->EntriesUsed;
  ASSERT_TRUE(AddUserWord(engine_, "cats", h));
  EXPECT_EQ(Block()->EntriesUsed, used + 1);
  EXPECT_TRUE(LookupWord(engine_, "CAT"));
  EXPECT_TRUE(LookupWord(engine_, "Cats"));
  EXPECT_FALSE(LookupWord(engine_, "ca"));
  EXPECT_EQ(List(h), (std::vector<std::string>{"CAT", "CATS"}));

  ResetUserDict(engine_, h);
  ASSERT_TRUE(AddUserWord(engine_, "cats", h));
  used = Block()->EntriesUsed;
  int32_t words = Block()->WordCount;
  ASSERT_TRUE(AddUserWord(engine_, "cat", h));
  EXPECT_EQ(Block()->EntriesUsed, used);
  EXPECT_EQ(Block()->WordCount, words + 1);
  ASSERT_TRUE(AddUserWord(engine_, "cat", h));
  ASSERT_TRUE(AddUserWord(engine_, "", h));
  EXPECT_EQ(Block()->EntriesUsed, used);
  EXPECT_EQ(Block()->WordCount, words + 3);
  EXPECT_EQ(List(h), (std::vector<std::string>{"CAT", "CATS"}));
}

TEST_F(UserDict, RefusedWordsLeaveTheFileAlone) {
  int16_t h = Create();
  std::string before = ReadBytes(path_);
  EXPECT_TRUE(AddUserWord(engine_, std::string(26, 'x'), h));
  EXPECT_EQ(ReadBytes(path_), before);
  EXPECT_TRUE(AddUserWord(engine_, std::string(25, 'x'), h));
  EXPECT_TRUE(LookupWord(engine_, std::string(25, 'x')));
  EXPECT_FALSE(AddUserWord(engine_, "word", -1));
  EXPECT_FALSE(AddUserWord(engine_, "word", 99));

  Block()->EntriesUsed = 63995;
  EXPECT_FALSE(AddToSection(engine_, Block(), "abcde", false));
  EXPECT_TRUE(AddToSection(engine_, Block(), "abcd", false));
}

// A word the dictionary cannot hold is refused as it is, never stored altered (a digit would
// go in as the letter A), and the refusal is said.
TEST_F(UserDict, WordsOutsideTheAlphabetAreRefusedWithAReason) {
  int16_t h = Create();
  const struct {
    std::string Word;
    WordRefusal Why;
  } cases[] = {{"123", WordRefusal::OutsideAlphabet},
               {"caf\xE9", WordRefusal::None},
               {"x y", WordRefusal::OutsideAlphabet},
               {"a\xD7"
                "b",
                WordRefusal::OutsideAlphabet},
               {std::string(26, 'q'), WordRefusal::TooLong},
               {"--", WordRefusal::NotAWord},
               {"-x-", WordRefusal::NotAWord},
               {"''''", WordRefusal::NotAWord},
               {"x-ray", WordRefusal::None},
               {"", WordRefusal::None}};
  for (const auto& c : cases) {
    std::string before = ReadBytes(path_);
    EXPECT_EQ(CheckUserWord(engine_, c.Word, h), c.Why) << c.Word;
    EXPECT_TRUE(AddUserWord(engine_, c.Word, h)) << c.Word;
    bool refused = c.Why != WordRefusal::None;
    EXPECT_EQ(engine_->LastError.What, refused ? CError::Kind::WordRefused : CError::Kind::None)
        << c.Word;
    if (refused) {
      EXPECT_EQ(engine_->LastError.Message, RefusalReason(c.Why));
      EXPECT_EQ(ReadBytes(path_), before) << c.Word;
    }
  }
  EXPECT_FALSE(LookupWord(engine_, "aaa"));
  EXPECT_EQ(List(h), (std::vector<std::string>{"CAF\xC9", "X-RAY"}));

  CloseAllDicts(engine_);
  h = Create({"good", "b4d"});
  EXPECT_EQ(engine_->LastError.What, CError::Kind::WordRefused);
  EXPECT_EQ(List(h), (std::vector<std::string>{"GOOD"}));
}

// The count of words added stops at the largest value its field holds.
TEST_F(UserDict, AWordCountAtItsLimitStaysThere) {
  int16_t h = Create();
  std::string bytes = ReadBytes(path_);
  bytes.replace(61 + 8, 4, std::string("\xFF\xFF\xFF\x7F", 4));
  ASSERT_TRUE(WriteBytes(path_, bytes));
  ASSERT_TRUE(AddUserWord(engine_, "word", h));
  EXPECT_EQ(Block()->WordCount, INT32_MAX);
  EXPECT_EQ(ReadBytes(path_).substr(61 + 8, 4), std::string("\xFF\xFF\xFF\x7F", 4));
  EXPECT_TRUE(LookupWord(engine_, "word"));
}

// The same file stays: another program holding it open sees every change.
TEST_F(UserDict, ChangesKeepTheFileItself) {
  int16_t h = Create({"one"});
  auto inode = [&] {
    struct stat st {};
    stat(path_.c_str(), &st);
    return st.st_ino;
  };
  ino_t first = inode();
  AddUserWord(engine_, "two", h);
  ResetUserDict(engine_, h);
  StringList words;
  words.Add("three");
  words.Add("four");
  EXPECT_TRUE(RewriteUserDict(engine_, h, words));
  EXPECT_EQ(inode(), first);
  CEngine* other = nullptr;
  CreateEngine(other);
  int16_t o = OpenUserDict(other, path_);
  EXPECT_EQ(ListUserWords(other, o).Items(), (std::vector<std::string>{"FOUR", "THREE"}));
  DestroyEngine(other);
}

TEST_F(UserDict, CapitalsAndApostrophes) {
  int16_t h = Create();
  AddUserWord(engine_, "d\xE9j\xE0", h);
  AddUserWord(engine_, "don't", h);
  EXPECT_EQ(List(h), (std::vector<std::string>{"DON'T", "D\xC9J\xC0"}));
}

TEST_F(UserDict, ResetRestoresANewFile) {
  int16_t h = Create({"alpha", "beta"});
  std::string fresh;
  {
    EngineHandle other;
    StringList none;
    std::string p = dir_ / "fresh.dct";
    CreateUserDict(other, p, none);
    fresh = ReadBytes(p);
  }
  ResetUserDict(engine_, h);
  EXPECT_EQ(ReadBytes(path_), fresh);
  EXPECT_TRUE(AddUserWord(engine_, "gamma", h));
  EXPECT_EQ(List(h), (std::vector<std::string>{"GAMMA"}));
}

// Words arriving in any order, one at a time or in bulk, give the same dictionary contents.
TEST_F(UserDict, AnyOrderFindsEveryWord) {
  std::vector<std::string> words = {"abc",   "ad", "abd", "b",    "ba",    "bad", "cab", "ab",
                                    "don't", "do", "dog", "dogs", "zebra", "ze",  "zed"};
  std::mt19937 rng(7);
  for (int bulk = 0; bulk < 2; ++bulk) {
    for (int round = 0; round < 20; ++round) {
      std::shuffle(words.begin(), words.end(), rng);
      CloseAllDicts(engine_);
      int16_t h = bulk ? Create(words) : Create();
      if (!bulk)
        for (auto& w : words) AddUserWord(engine_, w, h);
      for (auto& w : words) EXPECT_TRUE(LookupWord(engine_, w)) << w << " bulk " << bulk;
      EXPECT_FALSE(LookupWord(engine_, "abe"));
      EXPECT_FALSE(LookupWord(engine_, "zeb"));
      auto listed = List(h);
      EXPECT_EQ(listed.size(), words.size() - 1);  // the one-letter B is never listed
    }
  }
}

TEST_F(UserDict, NonDictionariesAreRefused) {
  { std::ofstream(path_, std::ios::binary) << "no marker here"; }
  EXPECT_EQ(OpenUserDict(engine_, path_), -1);
  EXPECT_EQ(OpenUserDict(engine_, dir_ / "missing.dct"), -1);
  EXPECT_EQ(engine_->Blocks, nullptr);
  EXPECT_EQ(ReadBytes(path_), "no marker here");
}

}  // namespace
