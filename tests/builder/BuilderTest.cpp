/*
 * Builds dictionary images from word lists and checks them byte by byte or by opening them again
 * in the engine. WordCollector is tested alone; the other tests go through BuildImage,
 * BuildDictionaryImage or BuildFromLists, and most then write the image with Open and compare what
 * Words or Walk finds with the words put in. Within a test, Open reuses one engine and one path,
 * so it replaces the dictionary opened before.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <set>

#include "LevelledBuild.h"
#include "MainDictFixture.h"
#include "TestFiles.h"
#include "WordList.h"
#include "dictionary/DictLanguage.h"
#include "dictionary/WordLevels.h"
#include "lexmoor/CharTables.h"
#include "lexmoor/Dictionary.h"

using namespace lexmoor;

namespace {

class Builder : public ::testing::Test {
 protected:
  // Closes the earlier dictionary before its file is overwritten, which also leaves
  // engine_->Blocks with only the sections of the new image.
  void Open(const std::string& image) {
    CloseAllDicts(engine_);
    WriteBytes(path_, image);
    ASSERT_TRUE(OpenMainDict(engine_, path_));
  }
  // Every word of every section, walking child indices only.
  std::multiset<std::string> Words() {
    std::multiset<std::string> words;
    for (CBlock* b = engine_->Blocks; b; b = b->Next) {
      std::string prefix;
      Walk(b, 1, prefix, words);
    }
    return words;
  }
  // Visits the node that starts at entry e: entries follow one another until one carries
  // kLastOfNode, and a Child of 0 means nothing hangs below. The letter goes on prefix before the
  // recursion and comes off after it, so the caller gets prefix back as it was. With the words AN
  // and AND, N is stored as a word end and then followed to D.
  void Walk(CBlock* b, int32_t e, std::string& prefix, std::multiset<std::string>& out) {
    for (int32_t i = e;; ++i) {
      CEntry x = ReadEntry(engine_, b, i);
      prefix += static_cast<char>(Alphabet[x.Flags]);
      if (x.Flags & kWordEnd) out.insert(prefix);
      if (x.Child) Walk(b, x.Child, prefix, out);
      prefix.pop_back();
      if (x.Flags & kLastOfNode) break;
    }
  }
  EngineHandle engine_;
  TempDir dir_{"builder"};
  // Built from dir_, so it must stay declared after it.
  std::string path_ = dir_ / "TEST.DCT";
};

TEST_F(Builder, WordRulesFoldSkipAndDrop) {
  WordCollector collector;
  for (const char* line :
       {"cat", "Cat", "CAT ", "cat's", "dog's", "a", "I", "x's", "caf\xC3\xA9", "na\xEFve",
        "\xE2\x82\xAC"
        "uro",
        "sm\xC3\xB8rrebr\xC3\xB8"
        "d",
        "b1", "two words", "", "   ", "well-known", "rock'n'roll"})
    collector.AddLine(line);
  WordListStats stats;
  std::vector<std::string> codes = collector.Finish(stats);
  std::vector<std::string> words;
  for (const std::string& c : codes) words.push_back(SpellCodes(c));
  // naïve is not UTF-8, so read as cp1252; € is no letter, ø's capital is.
  std::vector<std::string> expected = {"CAF\xC9",
                                       "CAT",
                                       "DOG'S",
                                       "NA\xCFVE",
                                       "ROCK'N'ROLL",
                                       "SM\xD8RREBR\xD8"
                                       "D",
                                       "WELL-KNOWN"};
  // Finish returns the words in the order of their letter codes, not of their bytes, so the
  // expected spellings are sorted by code before comparing.
  std::sort(expected.begin(), expected.end(), [](const std::string& a, const std::string& b) {
    std::string ca = a, cb = b;
    for (char& c : ca) c = static_cast<char>(LetterCode[static_cast<unsigned char>(c)]);
    for (char& c : cb) c = static_cast<char>(LetterCode[static_cast<unsigned char>(c)]);
    return ca < cb;
  });
  EXPECT_EQ(words, expected);
  // Eighteen lines less the two blank ones. The 16 are fully accounted for: 7 kept, 3 skipped, 2
  // duplicates, 2 possessives and 2 of one letter.
  EXPECT_EQ(stats.Read, 16u);
  EXPECT_EQ(stats.Skipped, 3u);  // euro, b1, two words
  EXPECT_EQ(stats.Duplicates, 2u);
  // CAT'S is dropped beside the listed CAT and X'S with its one-letter stem, while DOG'S stays, as
  // DOG is not listed.
  EXPECT_EQ(stats.Possessives, 2u);  // cat's, x's
  EXPECT_EQ(stats.OneLetter, 2u);
}

TEST_F(Builder, FileFormatIsExact) {
  BuildSummary summary;
  // AN, AND and AS share their A, and AN and AND share their N, so four words need only six
  // entries.
  std::string image = BuildImage({"an", "and", "as", "be"}, {}, &summary);
  size_t header = image.find('\x1A') + 1;
  // The 17 header bytes are three four-byte fields, one single byte and the header's own four-byte
  // offset in the file; each entry takes three bytes.
  ASSERT_EQ(image.size(), header + 17 + 6 * 3);  // no trailing bytes
  int32_t fields[3];
  std::memcpy(fields, &image[header], 12);
  int32_t headerPos;
  std::memcpy(&headerPos, &image[header + 13], 4);
  EXPECT_EQ(fields[0], 6);
  EXPECT_EQ(fields[1], 6);
  EXPECT_EQ(fields[2], 4);
  EXPECT_NE(image[header + 12], 0);
  EXPECT_EQ(headerPos, static_cast<int32_t>(header));
  // Root A B; A's node N S; N's node D; B's node E, laid out depth first.
  const unsigned char entries[18] = {3, 0, 0x00, 6, 0, 0x41, 5, 0, 0x8D,
                                     0, 0, 0xD2, 0, 0, 0xC3, 0, 0, 0xC4};
  EXPECT_EQ(image.substr(header + 17), std::string(reinterpret_cast<const char*>(entries), 18));
  EXPECT_EQ(summary.Bytes, static_cast<int64_t>(image.size()));
}

TEST_F(Builder, HoldsExactlyItsWordsSharingSubtrees) {
  std::mt19937 rng(11);
  std::vector<std::string> lines;
  std::set<std::string> expected;
  // Six endings on 3000 stems of two to seven letters give 18000 lines whose tails repeat, which
  // is what subtree sharing can fold together.
  const char* endings[] = {"", "s", "ed", "ing", "er", "ers"};
  for (int i = 0; i < 3000; ++i) {
    std::string stem;
    for (int k = 0, n = 2 + static_cast<int>(rng() % 6); k < n; ++k)
      stem += static_cast<char>('a' + rng() % 26);
    for (const char* e : endings) {
      lines.push_back(stem + e);
      expected.insert(UpCaseWord(stem + e));
    }
  }
  BuildSummary shared, plain;
  std::string image = BuildImage(lines, {}, &shared);
  BuildOptions noSharing;
  noSharing.ShareSubtrees = false;
  std::string plainImage = BuildImage(lines, noSharing, &plain);
  EXPECT_LT(shared.Entries * 2, plain.Entries);

  for (const std::string& img : {image, plainImage}) {
    Open(img);
    std::multiset<std::string> words = Words();
    // The set comparison would hide a word reached twice along different paths; the equal multiset
    // size below rules that out.
    EXPECT_EQ(std::set<std::string>(words.begin(), words.end()), expected);
    EXPECT_EQ(words.size(), expected.size());
    for (const std::string& w : expected) ASSERT_TRUE(LookupWord(engine_, w)) << w;
  }
}

TEST_F(Builder, SplitsIntoFewSectionsWithinTheLimit) {
  std::vector<std::string> lines;
  std::mt19937 rng(5);
  for (int i = 0; i < 400; ++i) {
    std::string w;
    for (int k = 0, n = 2 + static_cast<int>(rng() % 8); k < n; ++k)
      w += static_cast<char>('a' + rng() % 26);
    lines.push_back(w);
  }
  // The longest word has nine letters, a chain of nine entries, so it still fits in a section of
  // 12.
  for (int limit : {12, 100, 1000}) {
    BuildOptions options;
    options.MaxSectionEntries = limit;
    BuildSummary summary;
    std::string image = BuildImage(lines, options, &summary);
    Open(image);
    int sections = 0;
    int64_t entries = 0;
    for (CBlock* b = engine_->Blocks; b; b = b->Next, ++sections) {
      EXPECT_LE(b->EntryCount, limit);
      EXPECT_NE(b->IsMain, 0);
      entries += b->EntryCount;
    }
    EXPECT_EQ(static_cast<size_t>(sections), summary.SectionEntries.size());
    EXPECT_EQ(entries, summary.Entries);
    // Greedy filling: no two neighbouring sections would fit in one.
    for (size_t k = 1; k < summary.SectionEntries.size(); ++k)
      EXPECT_GT(summary.SectionEntries[k - 1] + summary.SectionEntries[k], limit);
    for (const std::string& w : lines) ASSERT_TRUE(LookupWord(engine_, w)) << w << " " << limit;
    EXPECT_EQ(Words().size(), std::set<std::string>(lines.begin(), lines.end()).size());
  }
  std::string image, error;
  BuildSummary summary;
  BuildOptions tiny;
  tiny.MaxSectionEntries = 3;
  // A word of four letters needs a chain of four entries, one more than the limit of 3, so no
  // section can hold it and the build must fail with a message.
  EXPECT_FALSE(BuildDictionaryImage({std::string(4, '\0')}, tiny, image, summary, error));
  EXPECT_FALSE(error.empty());
}

TEST_F(Builder, ListOptionsChooseWordsAndLevels) {
  WriteBytes(dir_ / "main.txt", "pr\nAl\nvi\ncat\nI'd\nox\nzebra\ncolour\napple\n");
  // Of the two-letter words, PR and OX are listed here, so AL and VI are the two dropped wherever
  // this file is the short-word list.
  WriteBytes(dir_ / "short.txt", "PR\ncat\nOx\n");
  WriteBytes(dir_ / "common.txt", "apple\ncolor\nCAT\npr\n");
  WriteBytes(dir_ / "empty.txt", "");
  struct Case {
    ListOptions options;
    std::vector<std::string> lists;
    std::vector<std::vector<std::string>> sections;  // words of each, most common first
    size_t shortDropped;
  } cases[] = {
      {{}, {"main.txt"}, {{"AL", "APPLE", "CAT", "COLOUR", "I'D", "OX", "PR", "VI", "ZEBRA"}}, 0},
      // Any letter case of the list keeps a short word; an apostrophe keeps it too.
      {{false, {}, dir_ / "short.txt"},
       {"main.txt"},
       {{"APPLE", "CAT", "COLOUR", "I'D", "OX", "PR", "ZEBRA"}},
       2},
      // Common words not in the lists are not added.
      {{false, {dir_ / "common.txt"}, ""},
       {"main.txt"},
       {{"APPLE", "CAT", "PR"}, {"AL", "COLOUR", "I'D", "OX", "VI", "ZEBRA"}},
       0},
      // Common words of every level go first.
      {{true, {dir_ / "common.txt"}, dir_ / "short.txt"},
       {"main.txt", "common.txt"},
       {{"APPLE", "CAT", "COLOR", "PR"}, {"COLOUR", "I'D", "OX", "ZEBRA"}},
       2},
      // A second common list makes a second level of the words it adds.
      {{false, {dir_ / "common.txt", dir_ / "short.txt"}, ""},
       {"main.txt"},
       {{"APPLE", "CAT", "PR"}, {"OX"}, {"AL", "COLOUR", "I'D", "VI", "ZEBRA"}},
       0},
      // Without a word, still one (empty) section: a file without one would not open.
      {{true, {}, ""}, {"empty.txt", "empty.txt"}, {{}}, 0},
  };
  for (Case& c : cases) {
    for (std::string& l : c.lists) l = dir_ / l;
    std::string image, error;
    BuildSummary summary;
    WordListStats stats;
    ASSERT_TRUE(BuildFromLists(c.lists, c.options, {}, image, summary, stats, error)) << error;
    EXPECT_EQ(stats.ShortDropped, c.shortDropped);
    Open(image);
    auto levels = SectionLevels(engine_);
    int section = 0;
    for (CBlock* b = engine_->Blocks; b; b = b->Next, ++section) {
      ASSERT_LT(section, static_cast<int>(c.sections.size()));
      // The lists are far too small for a level to be split, so here section and level numbers
      // coincide.
      EXPECT_EQ(levels[static_cast<size_t>(section)], section);
      std::multiset<std::string> words;
      std::string prefix;
      // An empty section has no entry 1 for Walk to read.
      if (b->EntryCount > 0) Walk(b, 1, prefix, words);
      EXPECT_EQ(std::vector<std::string>(words.begin(), words.end()), c.sections[section]);
    }
    EXPECT_EQ(section, static_cast<int>(c.sections.size()));
  }
  std::string image, error;
  BuildSummary summary;
  WordListStats stats;
  // A common list that cannot be opened fails the whole build, and the error names the file.
  EXPECT_FALSE(BuildFromLists({dir_ / "main.txt"}, {false, {dir_ / "none.txt"}, ""}, {}, image,
                              summary, stats, error));
  EXPECT_NE(error.find("none.txt: cannot open"), std::string::npos) << error;
}

// The language line changes the preamble only; plain and levelled builds both carry it.
TEST_F(Builder, LanguageIsNamedInThePreambleOnly) {
  // The literal is cut after the escape, since a following e would be read as another hex digit.
  WriteBytes(dir_ / "main.txt",
             "stra\xC3\x9F"
             "e\nbaum\nhaus\n");
  WriteBytes(dir_ / "common.txt", "haus\n");
  for (const char* common : {"", "common.txt"}) {
    ListOptions listOptions;
    if (*common) listOptions.Common = {dir_ / common};
    BuildOptions german;
    german.Language = "de_CH";
    std::string plain, named, error;
    BuildSummary summary;
    WordListStats stats;
    ASSERT_TRUE(BuildFromLists({dir_ / "main.txt"}, listOptions, {}, plain, summary, stats, error));
    ASSERT_TRUE(
        BuildFromLists({dir_ / "main.txt"}, listOptions, german, named, summary, stats, error));
    size_t end = named.find('\x1A');
    EXPECT_NE(named.substr(0, end).find("\r\nLANGUAGE de_CH\r\n"), std::string::npos) << common;
    Open(plain);
    EXPECT_EQ(DictLanguage(engine_), "");
    // Levels and words of the plain image are taken now, because opening the named one closes it.
    std::vector<int> levels = SectionLevels(engine_);
    std::multiset<std::string> words = Words();
    Open(named);
    EXPECT_EQ(DictLanguage(engine_), "de_CH");
    EXPECT_EQ(SectionLevels(engine_), levels);
    EXPECT_EQ(Words(), words);
    // Past the preamble, only the headers' own offsets differ.
    EXPECT_EQ(named.size() - end, plain.size() - plain.find('\x1A'));
  }
}

}  // namespace
