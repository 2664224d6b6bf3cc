#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "MainDictFixture.h"
#include "TestFiles.h"
#include "lexmoor/Dictionary.h"
#include "lexmoor/Suggestions.h"

using namespace lexmoor;

namespace {

using Words = std::vector<std::string>;

// Every kind of answer an engine gives for a word.
struct Answers {
  bool Found = false;
  Words Best, Typo, Sound;
  bool operator==(const Answers&) const = default;
};

Answers AnswersFor(CEngine* engine, const std::string& word) {
  return {LookupWord(engine, word), SuggestBest(engine, word, 20).Items(),
          SuggestCloseMatch(engine, word, 20).Items(), SuggestPhoneme(engine, word, 20).Items()};
}

// Words of the letters, 2 to 6 of them, dealt round the sections.
std::vector<Words> SectionWords(const std::string& letters, size_t sections) {
  std::vector<Words> out(sections);
  size_t n = 0;
  for (size_t v = 0; v < 40000; v += 7) {
    std::string w;
    for (size_t x = v; w.size() < 2 + v % 5; x /= letters.size()) w += letters[x % letters.size()];
    out[n++ % sections].push_back(w);
  }
  for (Words& s : out) {
    std::sort(s.begin(), s.end());
    s.erase(std::unique(s.begin(), s.end()), s.end());
  }
  return out;
}

// Sections of common, then rarer words, in a language with costs of its own.
std::string DictBytes(const std::vector<Words>& sections, const std::string& language = "de") {
  std::vector<LaidSection> laid;
  std::vector<int> counts;
  for (const Words& words : sections) {
    laid.push_back({TreeEntries(words)});
    counts.push_back(1);
  }
  return LaidImage(laid, "FIXTURE\r\n" +
                             LevelsLine(counts.data(), static_cast<int>(counts.size())) +
                             LanguageLine(language));
}

const Words kProbes = {"TRAIN", "STAR",   "RATS",  "NOTE",  "TOAST", "SENT",   "ROTA",  "AIRS",
                       "ZEST",  "TRAINS", "ONSET", "RAISE", "TA",    "ESTATE", "SNORT", "IOTA"};

class SharedMainDict : public ::testing::Test {
 protected:
  void SetUp() override {
    sections_ = SectionWords("AEIOSTRN", 3);
    ASSERT_TRUE(WriteBytes(path_, DictBytes(sections_)));
  }
  // What an engine that opened the file alone answers.
  std::vector<Answers> Alone() {
    EngineHandle alone;
    EXPECT_TRUE(OpenMainDict(alone, path_));
    std::vector<Answers> out;
    for (const std::string& w : kProbes) out.push_back(AnswersFor(alone, w));
    return out;
  }

  TempDir dir_{"shared"};
  std::string path_ = dir_ / "MAIN.DCT";
  std::vector<Words> sections_;
};

TEST_F(SharedMainDict, AnswersAsOneOpenedAloneAfterTheFirstIsGone) {
  std::vector<Answers> alone = Alone();
  EngineHandle sharing;
  {
    EngineHandle first;
    ASSERT_TRUE(OpenMainDict(first, path_));
    ASSERT_TRUE(OpenMainDictLike(sharing, first));
    EXPECT_EQ(sharing->Images.get(), first->Images.get()) << "one copy in memory";
    EXPECT_FALSE(OpenMainDictLike(first, sharing)) << "a main dictionary is open already";
  }
  for (size_t k = 0; k < kProbes.size(); ++k)
    EXPECT_EQ(AnswersFor(sharing, kProbes[k]), alone[k]) << kProbes[k];
  EXPECT_TRUE(LookupWord(sharing, sections_[2].front()));
  EXPECT_FALSE(LookupWord(sharing, "TRAINZ"));
  CloseAllDicts(sharing);
  EXPECT_FALSE(LookupWord(sharing, sections_[0].front()));
}

TEST_F(SharedMainDict, NothingToShareWithoutAMainDictionary) {
  EngineHandle none, engine;
  EXPECT_FALSE(OpenMainDictLike(engine, none));
  EXPECT_EQ(engine->Blocks, nullptr);
  EngineHandle first;
  ASSERT_TRUE(OpenMainDict(first, path_));
  ASSERT_TRUE(std::filesystem::remove(path_));
  EXPECT_FALSE(OpenMainDictLike(engine, first)) << "the file is gone";
  EXPECT_EQ(engine->Blocks, nullptr);
}

// A file that changed after the first engine read it: the second reads it for itself, and
// each engine answers from its own file.
TEST_F(SharedMainDict, ChangedFileIsReadAgain) {
  // A longest word ends in an entry of its own: with another last letter the tree keeps its
  // shape, so every header stays as it was.
  std::vector<Words> oneLetter = sections_;
  auto longest = std::find_if(oneLetter[1].begin(), oneLetter[1].end(),
                              [](const std::string& w) { return w.size() == 6; });
  ASSERT_NE(longest, oneLetter[1].end());
  std::string& word = *longest;
  const std::string before = word;
  word.back() = 'Z';
  std::vector<Words> fewer(sections_.begin(), sections_.end() - 1);
  const std::string same = DictBytes(sections_);
  ASSERT_EQ(DictBytes(oneLetter).size(), same.size());
  struct Case {
    const char* change;
    std::string bytes;
    bool shared;
  } cases[] = {
      {"rewritten as it was", same, true},
      {"one letter of one word", DictBytes(oneLetter), false},
      {"another language", DictBytes(sections_, "fr"), false},
      {"a section fewer", DictBytes(fewer), false},
      {"cut short", same.substr(0, same.size() - 30), false},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(WriteBytes(path_, same));
    EngineHandle first, second;
    ASSERT_TRUE(OpenMainDict(first, path_));
    ASSERT_TRUE(WriteBytes(path_, c.bytes));
    ASSERT_TRUE(OpenMainDictLike(second, first)) << c.change;
    EXPECT_EQ(second->Images.get() == first->Images.get(), c.shared) << c.change;
    EngineHandle alone;
    ASSERT_TRUE(OpenMainDict(alone, path_));
    for (const std::string& w : kProbes)
      EXPECT_EQ(AnswersFor(second, w), AnswersFor(alone, w)) << c.change << " " << w;
    EXPECT_TRUE(LookupWord(first, before)) << c.change;
    EXPECT_EQ(LookupWord(second, before), LookupWord(alone, before)) << c.change;
    EXPECT_EQ(LookupWord(second, word), LookupWord(alone, word)) << c.change;
  }
}

// Engines that share one copy answer on threads of their own at once, while the engine that
// made the copy is closed.
TEST_F(SharedMainDict, RequestsOnSharingEnginesAtOnce) {
  std::vector<Answers> alone = Alone();
  auto first = std::make_unique<EngineHandle>();
  ASSERT_TRUE(OpenMainDict(*first, path_));
  constexpr int kThreads = 4;
  std::atomic<int> opened{0};
  std::vector<std::vector<Answers>> got(kThreads);
  std::vector<int> failed(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      EngineHandle mine;
      failed[t] = !OpenMainDictLike(mine, *first);
      ++opened;
      while (opened < kThreads) std::this_thread::yield();
      for (int round = 0; round < 2; ++round)
        for (size_t k = 0; k < kProbes.size(); ++k)
          got[t].push_back(AnswersFor(mine, kProbes[(k + t) % kProbes.size()]));
    });
  }
  while (opened < kThreads) std::this_thread::yield();
  first.reset();
  for (std::thread& th : threads) th.join();
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_FALSE(failed[t]) << t;
    for (size_t k = 0; k < got[t].size(); ++k)
      EXPECT_EQ(got[t][k], alone[(k + t) % kProbes.size()]) << "thread " << t << " " << k;
  }
}

}  // namespace
