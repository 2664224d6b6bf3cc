#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "suggest/CandidateList.h"

using namespace lexmoor;

namespace {

struct SimilarityCase {
  const char* candidate;
  const char* word;
  int score;
};

TEST(Similarity, WorkedValues) {
  const SimilarityCase cases[] = {
      {"ABC", "ABC", 100},
      {"THE", "TEH", 66},
      {"AB", "BA", 50},
      {"A", "A", 0},
      {"X", "ABCDEF", 0},
      {"ABCDEF", "A", 0},
      {"ACCOMODATE", "ACCOMMODATE", 95},
      {"RECIEVE", "RECEIVE", 71},
      {"RECEIVE", "RECIEVE", 85},
      {"SEPERATE", "SEPARATE", 50},
      {"SEPARATE", "SEPERATE", 75},
      {"HEAT", "HATE", 50},
      {"A LOT", "ALOT", 88},
      {"FINE", "FONE", 75},
      {"FOE", "FONE", 57},
      {"", "", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Similarity(c.candidate, c.word), c.score) << c.candidate << " / " << c.word;
    EXPECT_GE(SimilarityBound(c.candidate, c.word), c.score) << c.candidate << " / " << c.word;
    EXPECT_GE(SubsequenceBound(c.candidate, PlacesOf(c.word)), c.score)
        << c.candidate << " / " << c.word;
  }
}

int CommonSubsequenceByTable(const std::string& a, const std::string& b) {
  std::vector<std::vector<int>> t(a.size() + 1, std::vector<int>(b.size() + 1, 0));
  for (size_t i = 1; i <= a.size(); ++i)
    for (size_t j = 1; j <= b.size(); ++j)
      t[i][j] = a[i - 1] == b[j - 1] ? t[i - 1][j - 1] + 1 : std::max(t[i - 1][j], t[i][j - 1]);
  return t[a.size()][b.size()];
}

// Texts over a few characters, up to past the 30 compared, so that long runs and repeats occur.
TEST(SubsequenceBound, IsTheLongestCommonSubsequenceAndNeverBelowTheScore) {
  std::mt19937 random(7);
  auto text = [&random] {
    std::string t(random() % 34, ' ');
    for (char& c : t) c = "AEHIXrst "[random() % 9];
    return t;
  };
  for (int n = 0; n < 20000; ++n) {
    std::string a = text(), b = text();
    std::string a30 = a.substr(0, 30), b30 = b.substr(0, 30);
    int16_t bound = SubsequenceBound(a, PlacesOf(b));
    ASSERT_EQ(bound, BoundOfShared(CommonSubsequenceByTable(a30, b30), static_cast<int>(a30.size()),
                                   static_cast<int>(b30.size())))
        << a << " / " << b;
    ASSERT_GE(bound, Similarity(a, b)) << a << " / " << b;
    ASSERT_LE(bound, SimilarityBound(a, b)) << a << " / " << b;
  }
}

TEST(WouldDrop, MatchesWhatOfferCandidateDrops) {
  CCandidateList list;
  list.Capacity = 2;
  EXPECT_FALSE(WouldDrop(list, 0));
  OfferCandidate(list, "A", 50);
  EXPECT_FALSE(WouldDrop(list, 0));
  OfferCandidate(list, "B", 40);
  EXPECT_TRUE(WouldDrop(list, 40));
  EXPECT_FALSE(WouldDrop(list, 41));
  list.Capacity = 0;
  EXPECT_TRUE(WouldDrop(list, 100));
}

TEST(Similarity, ComparesTheFirstThirtyCharacters) {
  std::string a(30, 'X'), b(30, 'X');
  EXPECT_EQ(Similarity(a + "YYYY", b), 100);
  EXPECT_EQ(Similarity(a, b + "ZZZZZZ"), 100);
}

std::vector<std::pair<std::string, int>> Offer(int capacity,
                                               std::vector<std::pair<std::string, int>> in) {
  CCandidateList list;
  list.Capacity = static_cast<uint8_t>(capacity);
  for (auto& [text, score] : in) OfferCandidate(list, text, static_cast<int16_t>(score));
  std::vector<std::pair<std::string, int>> out;
  for (int p = 0; p < list.Count; ++p)
    out.emplace_back(std::string(list.Entries[p].View()), list.Entries[p].Score);
  return out;
}

TEST(OfferCandidate, KeepsBestFirstAndArrivalOrderAmongEquals) {
  using V = std::vector<std::pair<std::string, int>>;
  EXPECT_EQ(Offer(3, {{"a", 50}, {"b", 70}, {"c", 70}, {"d", 60}}),
            (V{{"b", 70}, {"c", 70}, {"d", 60}}));
  EXPECT_EQ(Offer(0, {{"a", 10}, {"b", 90}}), (V{{"a", 10}}));
  EXPECT_EQ(Offer(1, {{"a", 10}, {"b", 90}, {"c", 90}}), (V{{"b", 90}}));
  EXPECT_EQ(Offer(5, {{"x", 40}, {"x", 40}}), (V{{"x", 40}, {"x", 40}}));
}

TEST(OfferCandidate, FullListDropsEqualScoreAndTakesHigher) {
  std::vector<std::pair<std::string, int>> in;
  for (int k = 0; k < 10; ++k) in.push_back({std::string(1, char('0' + k)), 90 - 5 * k});
  in.back().second = 40;
  in.push_back({"equal", 40});
  auto kept = Offer(10, in);
  ASSERT_EQ(kept.size(), 10u);
  EXPECT_EQ(kept.back().first, "9");
  in.push_back({"higher", 41});
  kept = Offer(10, in);
  ASSERT_EQ(kept.size(), 10u);
  EXPECT_EQ(kept.back(), (std::pair<std::string, int>{"higher", 41}));
}

TEST(OfferCandidate, CutsTextToThirtyCharacters) {
  auto kept = Offer(2, {{std::string(35, 'Q'), 1}});
  EXPECT_EQ(kept[0].first, std::string(30, 'Q'));
}

TEST(MatchCase, FollowsTheModelsLetters) {
  const struct {
    const char* candidate;
    const char* model;
    const char* result;
  } cases[] = {
      {"THEN", "Teh", "Then"},
      {"THEN", "TEH", "THEN"},
      {"THE", "tEH", "tHE"},
      {"A LOT", "Alot", "A lot"},
      {"DONE", "fone", "done"},
      {"O'NEIL", "O'neil", "O'neil"},
      {"ABCDEF", "aB", "aBcdef"},
      {"\xC9T\xC9", "\xE9t\xC9", "\xE9t\xC9"},  // accented letters change case too
      {"ABC", "", "ABC"},
      {"", "abc", ""},
  };
  for (const auto& c : cases) {
    std::string text = c.candidate;
    MatchCase(text, c.model);
    EXPECT_EQ(text, c.result) << c.candidate << " / " << c.model;
  }
}

// Words of the other shipped languages: \xDF (sharp s) has no capital, so it neither makes a
// capital nor hides one; \xF1 and \xF2-\xF6 are letters that keep the pattern in step.
TEST(MatchCase, EnglishGermanFrenchAndSpanishModels) {
  const struct {
    const char* candidate;
    const char* model;
    const char* result;
  } cases[] = {
      // English
      {"THEIR", "Thier", "Their"},
      {"MACDONALD", "McDonald", "MaCdonald"},  // position by position, not by syllable
      {"RECEIVE", "RECIEVE", "RECEIVE"},
      // German
      {"STRA\xDF"
       "E",
       "Strase",
       "Stra\xDF"
       "e"},
      {"STRASSE",
       "Stra\xDF"
       "e",
       "Strasse"},
      {"GRO\xDFMANN", "Gro\xDFman", "Gro\xDFmann"},
      {"FU\xDF"
       "BALL",
       "fu\xDF"
       "bal",
       "fu\xDF"
       "ball"},
      {"STRA\xDF"
       "E",
       "STRA\xDF"
       "E",
       "STRA\xDF"
       "E"},  // capitals with \xDF stay capitals
      {"STRASSE",
       "STRA\xDF"
       "E",
       "STRASSE"},
      {"\xDC"
       "BERALL",
       "\xFC"
       "berAll",
       "\xFC"
       "berAll"},
      // French
      {"H\xD4TEL", "H\xF4tel", "H\xF4tel"},
      {"LAC\xD4TEBASQUE", "LaC\xF4teBasque", "LaC\xF4teBasque"},
      {"\xC9L\xC8VE", "\xE9l\xE8ve", "\xE9l\xE8ve"},
      // Spanish
      {"A\xD1ONUEVO", "A\xF1oNuevo", "A\xF1oNuevo"},
      {"PE\xD1"
       "ANIETO",
       "Pe\xF1"
       "aNieto",
       "Pe\xF1"
       "aNieto"},
      {"MU\xD1OZ", "MU\xD1OZ", "MU\xD1OZ"},
  };
  for (const auto& c : cases) {
    std::string text = c.candidate;
    MatchCase(text, c.model);
    EXPECT_EQ(text, c.result) << c.candidate << " / " << c.model;
  }
}

TEST(MatchCase, NonLettersOfTheModelAreSteppedOver) {
  std::string text = "ABCD";
  MatchCase(text, "x-Y-zW");  // letters x Y z W
  EXPECT_EQ(text, "aBcD");
}

TEST(PublishCandidates, RefillsTheResultListUnsortedInTheModelsCase) {
  EngineHandle engine;
  engine->ResultList.SetMode(StringList::Mode::Sorted);
  engine->ResultList.Add("OLD");
  CCandidateList list;
  list.Capacity = 5;
  OfferCandidate(list, "ZED", 50);
  OfferCandidate(list, "ALE", 40);
  const StringList& out = PublishCandidates(engine, list, "Word", "Word");
  EXPECT_EQ(&out, &engine->ResultList);
  EXPECT_EQ(out.GetMode(), StringList::Mode::Unsorted);
  EXPECT_EQ(out.Items(), (std::vector<std::string>{"Zed", "Ale"}));
}

}  // namespace
