// Damaged main dictionaries: cut short, looping, with wild child indices. Listing and counting
// stay within a few times the file's size, list only words the file really holds, and say
// that the file is damaged.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <sstream>

#include "LxmRunner.h"
#include "lexmoor/Dictionary.h"

using namespace lexmoor;

namespace {

constexpr size_t kOutputPerFileByte = 8;

struct Section {
  int64_t Header, FirstEntry, End;
};

std::vector<Section> SectionsOf(const std::string& path) {
  CEngine* engine = nullptr;
  CreateEngine(engine);
  std::vector<Section> sections;
  if (OpenMainDict(engine, path))
    for (CBlock* b = engine->Blocks; b; b = b->Next)
      sections.push_back({b->HeaderPos, b->EntryBase + 3, b->EntryBase + 3 + 3 * b->EntryCount});
  DestroyEngine(engine);
  return sections;
}

std::set<std::string> Lines(const std::string& text) {
  std::set<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.insert(l);
  return lines;
}

class DamagedDict : public ::testing::Test {
 protected:
  void SetUp() override {
    // Three levels, so three sections, of made-up words sharing many beginnings and endings.
    std::mt19937 random(11);
    const std::string syllables[] = {"ka", "lo", "mer", "tis", "ung", "pra", "ve", "dor", "s"};
    std::string lists;
    for (int level = 0; level < 3; ++level) {
      std::string text;
      for (int w = 0; w < 300; ++w) {
        std::string word;
        for (int s = 0; s < 2 + static_cast<int>(random() % 4); ++s)
          word += syllables[random() % 9];
        text += word + "\n";
      }
      std::string name = dir_ / ("level" + std::to_string(level));
      WriteBytes(name, text);
      lists += " " + Quote(name);
    }
    ASSERT_EQ(RunLxm(dir_, "dict build --levels -o " + Quote(dir_ / "GOOD.DCT") + lists).status, 0);
    good_ = ReadBytes(dir_ / "GOOD.DCT");
    LxmResult r = RunLxm(dir_, "dict words " + Quote(dir_ / "GOOD.DCT"));
    ASSERT_EQ(r.status, 0) << r.err;
    words_ = Lines(r.out);
    sections_ = SectionsOf(dir_ / "GOOD.DCT");
    ASSERT_EQ(sections_.size(), 3u);
  }

  // Lists and counts the damaged image; true when it was reported damaged.
  bool Check(const std::string& name, const std::string& image) {
    std::string path = dir_ / "DAMAGED.DCT";
    WriteBytes(path, image);
    LxmResult words = RunLxm(dir_, "dict words " + Quote(path));
    LxmResult info = RunLxm(dir_, "dict info " + Quote(path));
    EXPECT_LE(words.out.size(), kOutputPerFileByte * image.size() + 1) << name;
    EXPECT_TRUE(words.status == 0 || words.status == 2) << name;
    EXPECT_EQ(words.status, info.status) << name;
    for (const LxmResult* r : {&words, &info}) {
      if (r->status == 2) {
        EXPECT_EQ(std::count(r->err.begin(), r->err.end(), '\n'), 1) << name << ": " << r->err;
      }
    }
    return words.status == 2 && words.err.find("damaged dictionary") != std::string::npos;
  }

  TempDir dir_{"damaged"};
  std::string good_;
  std::set<std::string> words_;
  std::vector<Section> sections_;
};

TEST_F(DamagedDict, CutFilesListOnlyTheWordsTheyHold) {
  std::set<int64_t> cuts = {25, static_cast<int64_t>(good_.size()) - 1};
  for (const Section& s : sections_)
    for (int64_t at : {s.Header, s.Header + 9, s.FirstEntry, s.FirstEntry + 1, s.FirstEntry + 2,
                       (s.FirstEntry + s.End) / 2, s.End - 1, s.End})
      cuts.insert(at);
  for (int64_t at = 0; at < static_cast<int64_t>(good_.size()); at += 97) cuts.insert(at);
  for (int64_t at : cuts) {
    std::string image = good_.substr(0, static_cast<size_t>(at));
    std::string name = "cut at " + std::to_string(at);
    bool damaged = Check(name, image);
    LxmResult r = RunLxm(dir_, "dict words " + Quote(dir_ / "DAMAGED.DCT"));
    for (const std::string& w : Lines(r.out)) EXPECT_TRUE(words_.contains(w)) << name << ": " << w;
    // A cut inside a section's entries shows; one that leaves 20 bytes or fewer after the
    // section before cannot, since the format ignores so few trailing bytes.
    bool insideEntries = std::any_of(sections_.begin(), sections_.end(), [&](const Section& s) {
      return at >= s.FirstEntry && at < s.End && at > s.Header + 20;
    });
    if (insideEntries) {
      EXPECT_TRUE(damaged) << name << ": " << r.err;
    }
  }
}

// Child indices of the image set to what pick gives for the k-th entry that has a child.
std::string Rewired(std::string image, const Section& s, const std::function<int(int)>& pick) {
  int k = 0;
  for (int64_t at = s.FirstEntry; at + 3 <= s.End; at += 3) {
    auto* p = reinterpret_cast<unsigned char*>(&image[static_cast<size_t>(at)]);
    if ((p[0] | p[1]) == 0) continue;
    int child = pick(k++);
    if (child < 0) continue;
    p[0] = static_cast<unsigned char>(child & 0xFF);
    p[1] = static_cast<unsigned char>(child >> 8);
  }
  return image;
}

TEST_F(DamagedDict, LoopsAndWildChildIndicesEndTheListing) {
  for (size_t n = 0; n < sections_.size(); ++n) {
    const Section& s = sections_[n];
    const int entries = static_cast<int>((s.End - s.FirstEntry) / 3);
    std::string section = " in section " + std::to_string(n + 1);
    // Back to the root: the walk would go round for ever.
    for (int which : {0, 1, 7, 40})
      EXPECT_TRUE(Check("loop " + std::to_string(which) + section,
                        Rewired(good_, s, [&](int k) { return k == which ? 1 : -1; })));
    EXPECT_TRUE(
        Check("every child to the root" + section, Rewired(good_, s, [](int) { return 1; })));
    EXPECT_TRUE(Check("beyond the section" + section,
                      Rewired(good_, s, [&](int k) { return k == 3 ? entries + 5 : -1; })));
    // Wild indices inside the section: shared sub-trees everywhere, loops, nodes cut in two.
    for (unsigned seed = 1; seed <= 6; ++seed) {
      std::mt19937 random(seed);
      Check("wild " + std::to_string(seed) + section,
            Rewired(good_, s, [&](int) { return 1 + static_cast<int>(random() % entries); }));
    }
  }
  // What was seen in the field: a 25-byte file whose first entry is its own child.
  std::string tiny = good_.substr(0, static_cast<size_t>(sections_[0].FirstEntry + 6));
  tiny[static_cast<size_t>(sections_[0].FirstEntry)] = 1;
  tiny[static_cast<size_t>(sections_[0].FirstEntry + 1)] = 0;
  EXPECT_TRUE(Check("tiny loop", tiny));
}

// The shipped dictionary cut short: what it lists is a part of what it held.
TEST(DamagedShippedDict, CutShortListsNoInventedWords) {
  TempDir dir{"shipped-cut"};
  std::string image = ReadBytes(SHIPPED_DICT);
  std::set<std::string> words =
      Lines(RunLxm(dir, std::string("dict words ") + Quote(SHIPPED_DICT)).out);
  for (size_t at : {image.size() / 3, image.size() / 2 + 7, image.size() - 2}) {
    WriteBytes(dir / "CUT.DCT", image.substr(0, at));
    LxmResult r = RunLxm(dir, "dict words " + Quote(dir / "CUT.DCT"));
    EXPECT_EQ(r.status, 2) << at;
    EXPECT_LE(r.out.size(), kOutputPerFileByte * at);
    std::set<std::string> listed = Lines(r.out);
    EXPECT_TRUE(std::includes(words.begin(), words.end(), listed.begin(), listed.end())) << at;
  }
}

}  // namespace
