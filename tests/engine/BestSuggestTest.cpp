#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "MainDictFixture.h"
#include "TestFiles.h"
#include "best/BestSuggest.h"
#include "best/BestWalk.h"
#include "best/EditCosts.h"
#include "dictionary/WordLevels.h"
#include "lexmoor/Dictionary.h"
#include "lexmoor/UserDict.h"

using namespace lexmoor;

namespace {

class BestSuggest : public ::testing::Test {
 protected:
  std::string Path(const char* name) { return dir_ / name; }
  void Open(const std::vector<std::vector<std::string>>& sections,
            const std::string& preamble = "FIXTURE\r\n") {
    CloseAllDicts(engine_);
    std::vector<LaidSection> laid;
    for (const auto& words : sections) laid.push_back({TreeEntries(words)});
    ASSERT_TRUE(WriteBytes(Path("MAIN.DCT"), LaidImage(laid, preamble)));
    ASSERT_TRUE(OpenMainDict(engine_, Path("MAIN.DCT")));
  }
  std::vector<std::string> Suggest(const std::string& word, int maximum = 10) {
    return SuggestBest(engine_, word, maximum).Items();
  }

  EngineHandle engine_;
  TempDir dir_{"best"};
};

// Each kind of error ranks the intended word above one a plain edit away that would win a tie
// (it sorts first).
TEST_F(BestSuggest, EachKindOfErrorRanksTheIntendedWordFirst) {
  struct Case {
    const char* kind;
    const char* typed;
    const char* intended;
    const char* plainEditAway;
  } cases[] = {
      {"doubled letter", "CATT", "CAT", "CAST"},
      {"undoubled letter", "SUMER", "SUMMER", "SUBER"},
      {"vowel for vowel", "BAT", "BIT", "BAN"},
      {"adjacent key", "HOUDE", "HOUSE", "HOUBE"},
      {"swapped letters", "TEH", "THE", "TEA"},
      {"letter left out", "WIH", "WITH", "WIC"},
      {"spelled as it sounds", "FONE", "PHONE", "BONE"},
  };
  for (const Case& c : cases) {
    Open({{c.plainEditAway, c.intended}});
    std::vector<std::string> got = Suggest(c.typed);
    ASSERT_EQ(got.size(), 2u) << c.kind;
    EXPECT_EQ(got[0], c.intended) << c.kind;
  }
}

TEST_F(BestSuggest, CommonWordsRankFirstAmongEqualEdits) {
  const int counts[] = {1, 1};
  std::string levels = "FIXTURE\r\n" + LevelsLine(counts, 2);
  Open({{"CAT"}, {"CAB"}}, levels);
  EXPECT_EQ(Suggest("CAZ"), (std::vector<std::string>{"CAT", "CAB"}));
  Open({{"CAB"}, {"CAT"}}, levels);
  EXPECT_EQ(Suggest("CAZ"), (std::vector<std::string>{"CAB", "CAT"}));
  // Without the preamble line every section counts as common: equal costs go by spelling.
  Open({{"CAT"}, {"CAB"}});
  EXPECT_EQ(Suggest("CAZ"), (std::vector<std::string>{"CAB", "CAT"}));
}

// The language the dictionary names brings its keyboard, its cheap accents and its spelling
// pairs; without it the English costs rank the rival first.
TEST_F(BestSuggest, TheDictionarysLanguageChoosesItsCosts) {
  struct Case {
    const char* language;
    const char* typed;
    const char* intended;
    const char* english;  // first without the language line
  } cases[] = {
      {"de", "HERT", "HERZ", "HERB"},          // QWERTZ: Z beside T
      {"fr", "CAQE", "CASE", "CAGE"},          // AZERTY: Q beside S
      {"es", "NINO", "NI\xD1O", "NINNO"},      // accent left off, not the sound-alike
      {"fr", "ELEVE", "\xC9L\xC8VE", "ELVE"},  // also on the first letter
      {"de", "STRASE",
       "STRA\xDF"
       "E",
       "STRAFE"},  // sharp s for s
      {"de", "GROSSE",
       "GRO\xDF"
       "E",
       "GROSSO"},                           // and for ss
      {"fr", "TRES", "TR\xC8S", "TRESSE"},  // no English sound-alike
  };
  for (const Case& c : cases) {
    std::vector<std::string> words = {c.intended, c.english};
    std::sort(words.begin(), words.end());
    Open({words}, std::string("FIXTURE\r\n") + LanguageLine(c.language));
    std::vector<std::string> got = Suggest(c.typed);
    ASSERT_FALSE(got.empty()) << c.typed;
    EXPECT_EQ(got[0], c.intended) << c.language << " " << c.typed;
    Open({words});
    got = Suggest(c.typed);
    ASSERT_FALSE(got.empty()) << c.typed;
    EXPECT_EQ(got[0], c.english) << c.typed;
  }
}

TEST_F(BestSuggest, EveryOpenSectionOnceEachInTheWordsCase) {
  Open({{"THE", "TEA", "TEN"}, {"THE", "TEN"}});
  StringList none;
  ASSERT_GE(CreateUserDict(engine_, Path("CUSTOM.DCT"), none), 0);
  ASSERT_TRUE(AddUserWord(engine_, "THE", 2));
  ASSERT_TRUE(AddUserWord(engine_, "TECHS", 2));
  std::vector<std::string> got = Suggest("Teh");
  EXPECT_EQ(std::set<std::string>(got.begin(), got.end()).size(), got.size());
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got[0], "The");
  EXPECT_NE(std::find(got.begin(), got.end(), "Techs"), got.end()) << "user words are offered";
  EXPECT_EQ(Suggest("TEH")[0], "THE");
  EXPECT_EQ(Suggest("Teh", 1), std::vector<std::string>{"The"});
  EXPECT_TRUE(Suggest("Teh", 0).empty());
  EXPECT_TRUE(Suggest("").empty());
}

TEST_F(BestSuggest, SameWordAndDictionariesGiveTheSameList) {
  Open({{"THE", "THEN", "THEE", "TEA", "TEN", "TEE", "TOE", "HE", "EH", "TECH"}});
  std::vector<std::string> first = Suggest("teh", 255);
  EXPECT_EQ(Suggest("teh", 255), first);
  EngineHandle other;
  ASSERT_TRUE(OpenMainDict(other, Path("MAIN.DCT")));
  EXPECT_EQ(SuggestBest(other, "teh", 255).Items(), first);
}

// The request's walk runs as jobs over parts of each section, some splitting the branch of a
// first letter: together they find each word exactly as the whole walk does.
TEST_F(BestSuggest, SplitWalkFindsWhatTheWholeWalkFinds) {
  std::vector<std::string> words;
  for (char a = 'A'; a <= 'Z'; ++a) {
    words.push_back({a});
    for (char b = 'A'; b <= 'Z'; ++b) {
      words.push_back({a, b});
      words.push_back({a, b, 'E'});
      words.push_back({a, b, b, 'S'});
    }
  }
  Open({words});
  using Finds = std::vector<std::pair<std::string, int>>;
  for (const char* typed : {"A", "TEH", "HTE", "ZZS", "QEES", "TTTT"}) {
    CWalkPlan plan = MakeWalkPlan(typed);
    Finds whole, split;
    int64_t reads = kBestReadAllowance;
    WalkSection(engine_, engine_->Blocks, plan, reads,
                [&](const std::string& w, int cost) { whole.emplace_back(w, cost); });
    std::vector<CWalkJob> jobs;
    ASSERT_TRUE(SplitSection(engine_, engine_->Blocks, plan, jobs));
    EXPECT_GT(jobs.size(), 16u) << typed;
    for (const CWalkJob& job : jobs) {
      reads = kBestReadAllowance;
      WalkJob(engine_, job, plan, reads,
              [&](const std::string& w, int cost) { split.emplace_back(w, cost); });
    }
    ASSERT_FALSE(whole.empty()) << typed;
    std::sort(whole.begin(), whole.end());
    std::sort(split.begin(), split.end());
    EXPECT_EQ(split, whole) << typed;
  }
}

// Edits at the end of the typed word, for lengths on either side of each vector of cells: the
// cells past the word must never make a branch cheaper. Letters that no spelling rule, vowel or
// neighbouring key ties to another keep each cost to its one edit.
TEST_F(BestSuggest, EditsAtTheWordsEndCostTheSameAtEveryLength) {
  const std::string letters = "BDJLMVZ";
  for (int n : {6, 7, 8, 9, 15, 16, 17, 23, 24, 29, 30}) {
    std::string typed;
    for (int k = 0; k < n; ++k) typed += letters[static_cast<size_t>(k) % letters.size()];
    std::string swapped = typed;
    std::swap(swapped[swapped.size() - 1], swapped[swapped.size() - 2]);
    char other = typed.back() == 'B' ? 'D' : 'B';
    const std::vector<std::pair<std::string, int>> expected = {
        {typed, 0},
        {typed.substr(0, typed.size() - 1), kEditCosts.Insert},
        {typed + other, kEditCosts.Delete},
        {typed + typed.back(), kEditCosts.UndoubledLetter},
        {swapped, kEditCosts.Swap},
    };
    std::vector<std::string> words;
    for (const auto& [word, cost] : expected) words.push_back(word);
    std::sort(words.begin(), words.end());
    Open({words});
    CWalkPlan plan = MakeWalkPlan(typed);
    std::vector<std::pair<std::string, int>> found;
    int64_t reads = kBestReadAllowance;
    WalkSection(engine_, engine_->Blocks, plan, reads,
                [&](const std::string& w, int cost) { found.emplace_back(w, cost); });
    std::sort(found.begin(), found.end());
    std::vector<std::pair<std::string, int>> want = expected;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(found, want) << n;
  }
}

TEST_F(BestSuggest, DamagedDictionariesEndEveryRequest) {
  // Every entry an A that ends a word and leads back to the root, with no last-of-node mark:
  // any number of A's is a free path, so only the read allowance ends the walk.
  std::vector<RawEntry> cycle(64, RawEntry{1, kWordEnd});
  // Child indices past the section and a section cut short of its count.
  std::vector<RawEntry> wild = {{0xFFFF, 0x00}, {0x2710, 0x93}, {0x0005, 0x0D}};
  struct Case {
    const char* name;
    LaidSection section;
  } cases[] = {{"cycle", {cycle, 64}}, {"wild children", {wild, 3}}, {"cut short", {wild, 5000}}};
  for (const Case& c : cases) {
    CloseAllDicts(engine_);
    ASSERT_TRUE(WriteBytes(Path("BAD.DCT"), LaidImage({c.section}, "DAMAGED")));
    ASSERT_TRUE(OpenMainDict(engine_, Path("BAD.DCT"))) << c.name;
    for (const char* word : {"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA", "teh", "a"}) {
      std::vector<std::string> got = Suggest(word, 255);
      EXPECT_LE(got.size(), 255u) << c.name;
      EXPECT_EQ(std::set<std::string>(got.begin(), got.end()).size(), got.size()) << c.name;
    }
  }
}

}  // namespace
