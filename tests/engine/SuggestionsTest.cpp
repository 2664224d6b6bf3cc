#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "MainDictFixture.h"
#include "TestFiles.h"
#include "lexmoor/CharTables.h"
#include "lexmoor/Dictionary.h"
#include "lexmoor/Suggestions.h"
#include "lexmoor/UserDict.h"
#include "suggest/CloseMatch.h"
#include "suggest/FirstLetters.h"
#include "suggest/SoundAlike.h"

using namespace lexmoor;

namespace {

using Words = std::vector<std::string>;

// Entries in alphabetical order, as the examples assume.
const Words kTehDict = {"A", "I", "RED", "TEA", "TEN", "THE", "THEN", "THERE", "TO", "TOE", "YES"};
const Words kFoneDict = {"DONE", "FINE", "FOE", "FOND", "FONT", "FUN", "GONE", "PHONE"};
const Words kAlotDict = {"A", "ALOT", "I", "LOT"};

std::string KeyText(const CSoundKey& key) {
  std::string s;
  for (unsigned char c : key) s += c == 0 ? '0' : c <= 7 ? static_cast<char>('0' + c) : char(c);
  return s;
}

TEST(SoundKey, WorkedValues) {
  const struct {
    const char* word;
    const char* key;
  } cases[] = {
      {"BOB", "B100"},      {"TEH", "T000"},   {"ROBERT", "R163"}, {"RUPERT", "R163"},
      {"ASHCRAFT", "A261"}, {"DON'T", "D573"}, {"HELLO", "H400"},  {"BLOB", "B410"},
      {"A", "A000"},        {"X10", "XIO0"},   {"fone", "F500"},   {"", "0000"},
  };
  for (const auto& c : cases) EXPECT_EQ(KeyText(SoundKeyOfWord(c.word)), c.key) << c.word;
}

TEST(SoundKey, TemplateFillsMissingPlaces) {
  CSoundKey k = {'T', 1, 2, 3};
  EXPECT_EQ(SoundKey("T", &k), k);
  EXPECT_EQ(KeyText(SoundKey("TR", &k)), "T623");
  EXPECT_EQ(KeyText(SoundKey("YR", &k)), "Y623");
}

TEST(FirstLetterAlternatives, Rows) {
  EXPECT_EQ(FirstLetterAlternatives('T'), "YRT");
  EXPECT_EQ(FirstLetterAlternatives('F'), "DGF");
  EXPECT_EQ(FirstLetterAlternatives(0xC2), "EDA\xC0\xC1\xC2\xC3\xC4\xC5\xC6");  // Â
  EXPECT_EQ(FirstLetterAlternatives(0xD5), "PIO\xD2\xD3\xD4\xD5\xD6\xCC\xCD\xCE\xCF");
  EXPECT_EQ(FirstLetterAlternatives(0x8C), "SXVC\xC7\x8C");  // Œ
  EXPECT_EQ(FirstLetterAlternatives(0x8A), "\x8A");          // Š has no row
  EXPECT_EQ(FirstLetterAlternatives(0xD8), "\xD8");
  EXPECT_EQ(FirstLetterAlternatives('\''), "'");
}

class Suggest : public ::testing::Test {
 protected:
  void OpenEntries(const std::vector<RawEntry>& entries) {
    std::string path = dir_ / "TEST.DCT";
    ASSERT_TRUE(WriteBytes(path, LaidImage({{entries}})));
    ASSERT_TRUE(OpenMainDict(engine_, path));
  }
  void Open(const Words& words) { OpenEntries(TreeEntries(words)); }
  Words Typo(const std::string& w, int max = 10) {
    return SuggestCloseMatch(engine_, w, max).Items();
  }
  Words Sound(const std::string& w, int max = 10) {
    return SuggestPhoneme(engine_, w, max).Items();
  }
  // Scores as the request gives them, for the examples that state them.
  std::vector<std::pair<std::string, int>> Scored(const std::string& w, bool sound) {
    CRequest r;
    if (sound)
      SearchPhoneme(r, engine_, w, 10);
    else
      SearchCloseMatch(r, engine_, w, 10);
    std::vector<std::pair<std::string, int>> out;
    for (int p = 0; p < r.List.Count; ++p)
      out.emplace_back(std::string(r.List.Entries[p].View()), r.List.Entries[p].Score);
    return out;
  }

  EngineHandle engine_;
  TempDir dir_{"suggest"};
};

using Scores = std::vector<std::pair<std::string, int>>;

TEST_F(Suggest, TehByTypingErrors) {
  Open(kTehDict);
  EXPECT_EQ(Scored("TEH", false), (Scores{{"TEA", 66},
                                          {"TEN", 66},
                                          {"THE", 66},
                                          {"TOE", 66},
                                          {"THEN", 57},
                                          {"TO", 40},
                                          {"YES", 33},
                                          {"RED", 33},
                                          {"A", 0},
                                          {"I", 0}}));
  EXPECT_EQ(Typo("Teh"), (Words{"Tea", "Ten", "The", "Toe", "Then", "To", "Yes", "Red", "A", "I"}));
}

TEST_F(Suggest, TehBySound) {
  Open(kTehDict);
  EXPECT_EQ(Scored("TEH", true), (Scores{{"TEN", 66},
                                         {"I", 57},
                                         {"I", 57},
                                         {"I", 57},
                                         {"TEA", 50},
                                         {"TO", 50},
                                         {"TOE", 50},
                                         {"RED", 44},
                                         {"A", 28},
                                         {"A", 28}}));
}

TEST_F(Suggest, OneLetterWordsComeOncePerPass) {
  Open(kTehDict);
  // Passes Y, R, T: A and I three times each while the list has room.
  Words all = Typo("TEH", 255);
  EXPECT_EQ(std::count(all.begin(), all.end(), "A"), 3);
  EXPECT_EQ(std::count(all.begin(), all.end(), "I"), 3);
  EXPECT_EQ(std::count(all.begin(), all.end(), "THERE"), 0);
}

TEST_F(Suggest, FoneBothKinds) {
  Open(kFoneDict);
  EXPECT_EQ(Scored("fone", true), (Scores{{"DONE", 80},
                                          {"GONE", 80},
                                          {"FOE", 66},
                                          {"FINE", 60},
                                          {"FUN", 60},
                                          {"FOND", 36},
                                          {"FONT", 36}}));
  EXPECT_EQ(Sound("fone"), (Words{"done", "gone", "foe", "fine", "fun", "fond", "font"}));
  EXPECT_EQ(Scored("fone", false), (Scores{{"DONE", 75},
                                           {"GONE", 75},
                                           {"FINE", 75},
                                           {"FOND", 75},
                                           {"FONT", 75},
                                           {"FOE", 57},
                                           {"FUN", 57}}));
}

TEST_F(Suggest, RunTogetherWords) {
  Open(kAlotDict);
  Scores typo = Scored("ALOT", false);
  ASSERT_GE(typo.size(), 2u);
  EXPECT_EQ(typo[0], (std::pair<std::string, int>{"ALOT", 100}));
  EXPECT_EQ(typo[1], (std::pair<std::string, int>{"A LOT", 88}));
  Scores sound = Scored("ALOT", true);
  EXPECT_NE(std::find(sound.begin(), sound.end(), std::pair<std::string, int>{"A LOT", 80}),
            sound.end());
  EXPECT_EQ(Typo("Alot")[1], "A lot");
}

TEST_F(Suggest, ThreeLettersWithoutAOrIHaveNoTwoWordReading) {
  Open({"T", "ED", "TE", "D"});
  for (const std::string& s : Typo("TED", 255)) EXPECT_EQ(s.find(' '), std::string::npos) << s;
}

TEST_F(Suggest, CapacityAndCase) {
  Open(kTehDict);
  EXPECT_EQ(Typo("TEH", 3), (Words{"TEA", "TEN", "THE"}));
  EXPECT_EQ(Typo("TEH", 0), (Words{"A"}));  // the first candidate is always kept
  EXPECT_EQ(Typo("tEH", 1), (Words{"tEA"}));
}

TEST_F(Suggest, LongWordIsTreatedAsItsFirst25) {
  std::string word25 = "ABCDEFGHIJKLMNOPQRSTUVWXY";
  Open({word25});
  EXPECT_EQ(Typo(word25 + "ZZZZZ"), (Words{word25}));
  EXPECT_EQ(Sound(word25 + "ZZZZZ"), (Words{word25}));
}

TEST_F(Suggest, FirstCharacterWithoutRowGetsOnePass) {
  Open(
      {"\x8A"
       "EA",
       "SEA"});
  EXPECT_EQ(Typo("\x8A"
                 "EE"),
            (Words{"\x8A"
                   "EA"}));
}

TEST_F(Suggest, EmptyWordAndNoDictionaryGiveEmptyLists) {
  EXPECT_TRUE(Typo("TEH").empty());
  Open(kTehDict);
  engine_->ResultList.Add("stale");
  EXPECT_TRUE(Typo("").empty());
  EXPECT_TRUE(Sound("").empty());
}

TEST_F(Suggest, WordInMainAndUserDictionaryIsOfferedFromEach) {
  Open({"TEA"});
  StringList words;
  words.Add("TEA");
  ASSERT_GE(CreateUserDict(engine_, dir_ / "CUSTOM.DCT", words), 0);
  Words got = Typo("TEH");
  EXPECT_EQ(std::count(got.begin(), got.end(), "TEA"), 2);
}

TEST_F(Suggest, UserWordsAddedBetweenRequestsAreSeen) {
  Open({"A", "ALOT", "TEA"});
  std::string user = dir_ / "CUSTOM.DCT";
  StringList none;
  ASSERT_GE(CreateUserDict(engine_, user, none), 0);
  EXPECT_EQ(Typo("TEH", 3), (Words{"TEA", "A", "A"}));
  EXPECT_EQ(Typo("ALOT", 2), (Words{"ALOT", "A"}));
  // Another handle on the same file, as another process would have, adds words: the next
  // request of this engine reads them, in its walks and in its two-word readings.
  {
    EngineHandle other;
    int16_t handle = OpenUserDict(other, user);
    ASSERT_GE(handle, 0);
    AddUserWord(other, "TEX", handle);
    AddUserWord(other, "LOT", handle);
  }
  EXPECT_EQ(Typo("TEH", 2), (Words{"TEA", "TEX"}));
  EXPECT_EQ(Typo("ALOT", 2), (Words{"ALOT", "A LOT"}));
}

TEST_F(Suggest, PathsDeeperThanThePrefixAreNotFollowed) {
  std::string w41(41, 'B'), w42(42, 'B');
  Open({"B" + std::string(40, 'A'), w41, w42});
  Words got = Typo("BBB", 255);
  // The 41-letter word ends in a node reached by a 40-letter prefix; the 42-letter one does not.
  EXPECT_EQ(std::count(got.begin(), got.end(), w41.substr(0, 30)), 1);
  EXPECT_EQ(got.size(), 2u);
}

TEST_F(Suggest, CyclicDictionaryEndsWithinTheBudget) {
  // Every entry leads back to the root: without a bound the walks would never end.
  std::vector<RawEntry> e;
  for (unsigned char c : std::string("AEHIOUWY")) e.push_back({1, LetterCode[c]});
  e.front().Flags |= kWordEnd;
  e.back().Flags |= kLastOfNode;
  OpenEntries(e);
  EXPECT_FALSE(Typo("AEIOU").empty());
  EXPECT_FALSE(Sound("AEIOU").empty());
  CRequest r;
  SearchCloseMatch(r, engine_, "AEIOU", 10);
  EXPECT_LE(r.ReadsLeft, 0);
}

TEST_F(Suggest, PassesWalkedApartGiveThePassByPassResult) {
  // Main sections are walked apart and offered in pass order, the user dictionary's passes
  // on the calling thread; a budget that runs out in any pass must cut the same candidates.
  Open(kTehDict);
  StringList user;
  for (const char* w : {"TEX", "THEE", "ET", "RET"}) user.Add(w);
  ASSERT_GE(CreateUserDict(engine_, dir_ / "CUSTOM.DCT", user), 0);
  auto run = [&](const char* w, int max, int64_t budget, bool apart) {
    CRequest r;
    r.ReadsLeft = budget;
    if (apart)
      SearchCloseMatch(r, engine_, w, max);
    else
      RunRequest(r, engine_, w, max, [](CRequest& R) { R.Score = ScoreCloseMatch; });
    std::vector<std::pair<std::string, int>> out;
    for (int p = 0; p < r.List.Count; ++p)
      out.emplace_back(std::string(r.List.Entries[p].View()), r.List.Entries[p].Score);
    return std::pair(out, r.ReadsLeft);
  };
  for (const char* w : {"TEH", "ETH", "RTE"})
    for (int max : {0, 1, 2, 10})
      for (int64_t budget = 0; budget <= 120; ++budget)
        ASSERT_EQ(run(w, max, budget, true), run(w, max, budget, false))
            << w << " max " << max << " budget " << budget;
  EXPECT_EQ(run("TEH", 10, kEntryReadBudget, true), run("TEH", 10, kEntryReadBudget, false));
}

TEST_F(Suggest, PassesSharedWithOtherThreadsGiveThePassByPassResult) {
  // A dictionary large enough that a request's passes take long enough to be spread over the
  // job pool's threads (where there is more than one CPU), offered as each is done.
  Words words;
  const std::string letters = "AEIOSTRN";
  for (size_t n = 0; n < 300000; ++n) {
    std::string w;
    for (size_t v = n; w.size() < 2 + n % 6; v /= letters.size()) w += letters[v % letters.size()];
    words.push_back(w);
  }
  std::sort(words.begin(), words.end());
  words.erase(std::unique(words.begin(), words.end()), words.end());
  Open(words);
  for (const char* w : {"RATIONS", "SENATORS", "ORIENTATIONS", "TRANSISTORS"}) {
    for (int64_t budget : {int64_t{3000}, kEntryReadBudget}) {
      CRequest apart, plain;
      apart.ReadsLeft = plain.ReadsLeft = budget;
      SearchCloseMatch(apart, engine_, w, 10);
      RunRequest(plain, engine_, w, 10, [](CRequest& R) { R.Score = ScoreCloseMatch; });
      ASSERT_EQ(apart.List.Count, plain.List.Count) << w;
      for (int p = 0; p < plain.List.Count; ++p) {
        EXPECT_EQ(apart.List.Entries[p].View(), plain.List.Entries[p].View()) << w << " " << p;
        EXPECT_EQ(apart.List.Entries[p].Score, plain.List.Entries[p].Score) << w << " " << p;
      }
      EXPECT_EQ(apart.ReadsLeft, plain.ReadsLeft) << w;
    }
  }
}

TEST_F(Suggest, NodeWithoutLastMarkEndsAtTheSection) {
  std::vector<RawEntry> e = {{0, static_cast<uint8_t>(LetterCode[uint8_t{'T'}] | kWordEnd)},
                             {0, static_cast<uint8_t>(LetterCode[uint8_t{'E'}] | kWordEnd)}};
  OpenEntries(e);  // no entry carries the last-of-node mark
  EXPECT_EQ(Typo("TE", 255), (Words{"T", "E", "T", "E", "T", "E"}));
}

}  // namespace
