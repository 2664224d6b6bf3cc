#include <gtest/gtest.h>

#include <random>

#include "MainDictFixture.h"
#include "TestFiles.h"
#include "lexmoor/CharTables.h"
#include "lexmoor/Dictionary.h"
#include "lexmoor/UserDict.h"

using namespace lexmoor;

namespace {

class MainDict : public ::testing::Test {
 protected:
  bool Open(const std::string& bytes) {
    WriteBytes(path_, bytes);
    return OpenMainDict(engine_, path_);
  }
  int Sections() {
    int n = 0;
    for (CBlock* b = engine_->Blocks; b; b = b->Next) ++n;
    return n;
  }
  EngineHandle engine_;
  TempDir dir_{"main"};
  std::string path_ = dir_ / "TEST.DCT";
};

TEST_F(MainDict, LookupTable) {
  ASSERT_TRUE(
      Open(BuildImage({"the", "cat", "and", "ba", "\xC3\xA9t\xC3\xA9", "zoo's", "users", "ad"})));
  struct Case {
    const char* word;
    bool found;
  } cases[] = {
      {"the", true},
      {"The", true},
      {"THE", true},
      {"tHe", true},
      {"\xE9t\xE9", true},
      {"\xC9T\xC9", true},  // été in cp1252, both cases
      {"cat's", true},
      {"Cat'S", true},
      {"cat's's", true},
      {"cats'", false},
      {"'s", true},
      {"x's", true},
      {"zoo's", true},
      {"zoo", false},
      {"an", false},
      {"andy", false},
      {"th", false},
      {"B1", true},
      {"b ", true},
      {"", true},
      {"q", true},
      {"7", true},
      {"dog", false},
      {"thee", false},
      // A plural's possessive; a letter beyond the code page (its stand-in is no A).
      {"users'", true},
      {"USERS'", true},
      {"user'", false},
      {"users''", false},
      {"ad", true},
      {"\x81"
       "d",
       false},
      {"\x81", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LookupWord(engine_, c.word), c.found) << c.word;
    EXPECT_EQ(LookupMainWord(engine_, c.word), c.found) << c.word;
  }
}

// Long words follow the same rules, the possessive and foreign letters included.
TEST_F(MainDict, LongWordsFollowTheSameRules) {
  const std::string lng = std::string(70, 'q') + "a";
  ASSERT_TRUE(Open(BuildImage({lng, "ab"})));
  struct Case {
    std::string word;
    bool found;
  } cases[] = {
      {lng, true},
      {std::string(70, 'Q') + "A's", true},
      {lng + "s'", false},
      {std::string(71, 'q'), false},
      // The stand-in of a letter beyond the code page has the code of A.
      {std::string(70, 'q') + "\x81", false},
      {std::string(70, '\'') + "S", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LookupWord(engine_, c.word), c.found) << c.word;
    EXPECT_EQ(LookupMainWord(engine_, c.word), c.found) << c.word;
  }
}

TEST_F(MainDict, FirstEntryWithAChildDecides) {
  // Root: A (child 4), A (child 5), B; node 4 holds X, node 5 holds Y.
  std::string bytes = "hand made\x1A";
  const unsigned char header[17] = {5, 0, 0, 0, 5, 0, 0, 0, 2, 0, 0, 0, 1, 10, 0, 0, 0};
  const unsigned char entries[15] = {4, 0, 0x00, 5, 0, 0x00, 0, 0, 0xC1, 0, 0, 0xD7, 0, 0, 0xD8};
  bytes.append(reinterpret_cast<const char*>(header), 17);
  bytes.append(reinterpret_cast<const char*>(entries), 15);
  ASSERT_TRUE(Open(bytes));
  EXPECT_TRUE(LookupWord(engine_, "AX"));
  EXPECT_FALSE(LookupWord(engine_, "AY"));
}

TEST_F(MainDict, RefusalsLeaveTheStateAsItWas) {
  ASSERT_TRUE(Open(BuildImage({"alpha"})));
  std::string second = dir_ / "SECOND.DCT";
  WriteBytes(second, BuildImage({"beta"}));
  EXPECT_FALSE(OpenMainDict(engine_, second));
  EXPECT_EQ(Sections(), 1);
  EXPECT_TRUE(LookupWord(engine_, "alpha"));
  EXPECT_FALSE(LookupWord(engine_, "beta"));
  CloseAllDicts(engine_);
  EXPECT_FALSE(LookupWord(engine_, "alpha"));
  EXPECT_TRUE(LookupWord(engine_, "a's"));

  StringList none;
  std::string user = dir_ / "CUSTOM.DCT";
  ASSERT_GE(CreateUserDict(engine_, user, none), 0);
  CloseAllDicts(engine_);
  EXPECT_FALSE(OpenMainDict(engine_, user));
  EXPECT_FALSE(OpenMainDict(engine_, dir_ / "MISSING.DCT"));
  EXPECT_FALSE(Open("no end of preamble"));
  EXPECT_FALSE(Open(std::string("short\x1A\1\0\0", 9)));
  EXPECT_EQ(engine_->Blocks, nullptr);
}

TEST_F(MainDict, TwentyTrailingBytesEndTheFileTwentyOneStartASection) {
  std::string image = BuildImage({"alpha", "beta"});
  ASSERT_TRUE(Open(image + std::string(20, '\xFF')));
  EXPECT_EQ(Sections(), 1);
  CloseAllDicts(engine_);
  // 21 bytes: a header of one entry, the entry and one byte more.
  std::string extra(21, '\0');
  extra[4] = 1, extra[12] = 1;
  ASSERT_TRUE(Open(image + extra));
  EXPECT_EQ(Sections(), 2);
  EXPECT_TRUE(LookupWord(engine_, "beta"));
}

TEST_F(MainDict, DamagedFilesCannotHurt) {
  std::string image = BuildImage({"alpha", "alphabet", "beta", "gamma", "delta"});
  for (size_t cut = 0; cut <= image.size(); cut += 3) {
    CloseAllDicts(engine_);
    if (!Open(image.substr(0, cut))) continue;
    LookupWord(engine_, "alphabet");
    LookupWord(engine_, "zzzz");
  }
  // Every child index pointing back to the root, no last-of-node marks, a huge count.
  std::string cyclic = image.substr(0, image.find('\x1A') + 1);
  const unsigned char header[17] = {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0, 1, 0, 0, 0, 0};
  cyclic.append(reinterpret_cast<const char*>(header), 17);
  for (int i = 0; i < 300; ++i) cyclic += std::string("\x01\x00\x00", 3);
  CloseAllDicts(engine_);
  ASSERT_TRUE(Open(cyclic));
  EXPECT_FALSE(LookupWord(engine_, std::string(10000, 'a') + "b"));
}

// A node scan of every section, entry by entry through ReadEntry.
bool ScanFinds(CEngine* engine, const std::string& word) {
  std::string w = UpCaseWord(word);
  for (CBlock* b = engine->Blocks; b; b = b->Next) {
    int32_t e = 1;
    for (size_t d = 0; d < w.size(); ++d) {
      unsigned char c = LetterCode[static_cast<unsigned char>(w[d])];
      int32_t next = 0;
      for (int32_t i = e;; ++i) {
        CEntry x = ReadEntry(engine, b, i);
        if ((x.Flags & kLetterMask) == c) {
          if (d + 1 == w.size() && (x.Flags & kWordEnd)) return true;
          if (d + 1 < w.size() && x.Child != 0) {
            next = x.Child;
            break;
          }
        }
        if (x.Flags & kLastOfNode) break;
      }
      if (next == 0) break;
      e = next;
    }
  }
  return false;
}

// Sections that hold overlapping words (as a dictionary split by commonness does) are
// searched at once through their merged tree: it must find exactly what scans of each find.
TEST_F(MainDict, MergedSectionsFindWhatEachSectionHolds) {
  const std::vector<std::vector<std::string>> sections = {
      {"cat", "cart", "care", "dog", "zebra"},
      {"car", "cards", "do", "dogs", "cat", "dot"},
      {"cares", "doge", "zeb", "alpha"},
  };
  std::string bytes;
  std::vector<std::string> all;
  for (const auto& words : sections) {
    std::string image = BuildImage(words);
    bytes += bytes.empty() ? image : image.substr(image.find('\x1A') + 1);
    for (const std::string& w : words) {
      all.push_back(w);
      all.push_back(w + "s");
      all.push_back(w.substr(0, w.size() - 1));
      all.push_back(w.substr(1));
    }
  }
  ASSERT_TRUE(Open(bytes));
  ASSERT_EQ(Sections(), 3);
  for (const std::string& w : all) {
    if (w.size() < 2) continue;
    EXPECT_EQ(LookupWord(engine_, w), ScanFinds(engine_, w)) << w;
  }
  EXPECT_TRUE(LookupWord(engine_, "doge"));
  EXPECT_TRUE(LookupWord(engine_, "dot"));
  EXPECT_FALSE(LookupWord(engine_, "dots"));
}

// Hand-made sections of four letters with every fault a file can have: nodes reached from
// several parents, children past the section's end, loops, letters repeated within a node,
// nodes without an end mark. Whether the merged tree is built or not, a lookup finds exactly
// what scans of each section find.
TEST_F(MainDict, MergedTreeOfDamagedSectionsFindsWhatScansFind) {
  std::vector<std::string> words{""};
  for (size_t from = 0; from < words.size() && words[from].size() < 4; ++from)
    for (char c : std::string("abcd'")) words.push_back(words[from] + c);
  std::mt19937 random(7);
  auto below = [&](uint32_t n) { return static_cast<uint32_t>(random() % n); };
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    std::string bytes = "hand made\x1A";
    for (uint32_t s = 0, sections = 1 + below(4); s < sections; ++s) {
      uint32_t count = 2 + below(24);
      unsigned char header[17] = {static_cast<unsigned char>(count),
                                  0,
                                  0,
                                  0,
                                  static_cast<unsigned char>(count),
                                  0,
                                  0,
                                  0,
                                  2,
                                  0,
                                  0,
                                  0,
                                  1,
                                  10,
                                  0,
                                  0,
                                  0};
      bytes.append(reinterpret_cast<const char*>(header), 17);
      for (uint32_t e = 0; e < count; ++e) {
        uint32_t child = below(3) == 0 ? 0 : 1 + below(count + 3);
        uint32_t letter = below(5);
        uint32_t flags = (letter == 4 ? 26 : letter) | (below(2) ? kWordEnd : 0) |
                         (below(3) == 0 ? kLastOfNode : 0);
        bytes += static_cast<char>(child);
        bytes += '\0';
        bytes += static_cast<char>(flags);
      }
    }
    CloseAllDicts(engine_);
    ASSERT_TRUE(Open(bytes));
    // No S among the letters: the possessive rule stays out of it.
    for (const std::string& w : words) {
      if (w.size() < 2) continue;
      ASSERT_EQ(LookupMainWord(engine_, w), ScanFinds(engine_, w)) << w;
    }
  }
}

}  // namespace
