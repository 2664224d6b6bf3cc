// Damaged user dictionaries and files that are none: no addition or reset writes into them,
// lxm user repair keeps every word they can still give and invents none; a damaged main
// dictionary is said once.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <sstream>

#include "LxmRunner.h"
#include "lexmoor/CharTables.h"
#include "lexmoor/Engine.h"

using namespace lexmoor;

namespace {

constexpr int64_t kEntries = 78;  // after the 60-byte preamble, 0x1A and the header

std::set<std::string> Lines(const std::string& text) {
  std::set<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.insert(l);
  return lines;
}

// Each word of a sound user dictionary image with the entry that ends it: links go forward,
// so it is the last entry its lookup reads.
void WordEnds(const std::string& image, int32_t node, std::string& prefix,
              std::map<std::string, int32_t>& ends) {
  for (int32_t i = node;; ++i) {
    auto* p = reinterpret_cast<const unsigned char*>(&image[kEntries + 3 * (i - 1)]);
    prefix.push_back(static_cast<char>(Alphabet[p[2]]));
    if ((p[2] & kWordEnd) && prefix.size() >= 2) ends[prefix] = i;
    if (int32_t child = p[0] | (p[1] << 8); child != 0) WordEnds(image, child, prefix, ends);
    prefix.pop_back();
    if (p[2] & kLastOfNode) return;
  }
}

uint32_t Crc32(const std::string& bytes) {
  uint32_t crc = 0xFFFFFFFF;
  for (unsigned char c : bytes) {
    crc ^= c;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
  }
  return ~crc;
}

// A whole PNG header and end, without pixels: the part a dictionary reader meets.
std::string Png(uint32_t width) {
  auto chunk = [](const std::string& type, const std::string& data) {
    auto be = [](uint32_t v) {
      return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                         static_cast<char>(v >> 8), static_cast<char>(v)};
    };
    std::string body = type + data;
    return be(static_cast<uint32_t>(data.size())) + body + be(Crc32(body));
  };
  std::string header =
      chunk("IHDR", std::string{0, 0, static_cast<char>(width >> 8), static_cast<char>(width), 0, 0,
                                0, 2, 8, 2, 0, 0, 0});
  return std::string("\x89PNG\r\n\x1A\n", 8) + header + chunk("IEND", "");
}

class DamagedUserDict : public ::testing::Test {
 protected:
  void SetUp() override {
    std::mt19937 random(5);
    const char* syllables[] = {"ka", "lo", "mer", "tis", "ung", "pra", "ve", "dor", "s", "qu"};
    std::string words;
    for (int w = 0; w < 300; ++w) {
      std::string word;
      for (int s = 0; s < 2 + static_cast<int>(random() % 4); ++s) word += syllables[random() % 10];
      words += " " + word;
    }
    ASSERT_EQ(RunLxm(dir_, "user add " + Quote(dir_ / "GOOD.DCT") + words).status, 0);
    good_ = ReadBytes(dir_ / "GOOD.DCT");
    std::string prefix;
    WordEnds(good_, 1, prefix, ends_);
    ASSERT_EQ(Lines(RunLxm(dir_, "user list " + Quote(dir_ / "GOOD.DCT")).out).size(),
              ends_.size());
  }

  TempDir dir_{"damaged-user"};
  std::string good_;
  std::map<std::string, int32_t> ends_;
};

// Cut at every boundary of the layout and every 97 bytes: every change is refused and
// leaves the bytes; the repair keeps exactly the words whose entries the cut left.
TEST_F(DamagedUserDict, CutFilesAreNeverWrittenAndRepairKeepsWhatTheyHold) {
  const int64_t size = static_cast<int64_t>(good_.size());
  std::set<int64_t> cuts = {0, 15, 60, 61, 62, 70, kEntries - 1, kEntries, kEntries + 1, size - 1};
  for (int64_t at = 0; at < size; at += 97) cuts.insert(at);
  const std::string cut = dir_ / "CUT.DCT", fixed = dir_ / "CUT.DCT.repaired";
  for (int64_t at : cuts) {
    SCOPED_TRACE("cut at " + std::to_string(at));
    std::string image = good_.substr(0, static_cast<size_t>(at));
    ASSERT_TRUE(WriteBytes(cut, image));
    for (const char* change : {"user add", "user reset"}) {
      LxmResult r = RunLxm(
          dir_, std::string(change) + " " + Quote(cut) + (change[5] == 'a' ? " qzaddedword" : ""));
      EXPECT_EQ(r.status, 2) << change;
      EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
      EXPECT_EQ(ReadBytes(cut), image) << change;
    }
    std::filesystem::remove(fixed);
    LxmResult repair = RunLxm(dir_, "user repair " + Quote(cut));
    EXPECT_EQ(ReadBytes(cut), image);
    if (at < kEntries) {  // no whole header
      EXPECT_EQ(repair.status, 2) << repair.out;
      continue;
    }
    ASSERT_EQ(repair.status, 0) << repair.err;
    std::set<std::string> expected;
    for (const auto& [word, end] : ends_)
      if (kEntries + 3 * end <= at) expected.insert(word);
    std::set<std::string> kept = Lines(RunLxm(dir_, "user list " + Quote(fixed)).out);
    EXPECT_EQ(kept, expected);
    EXPECT_EQ(repair.out,
              fixed + ": " + std::to_string(expected.size()) + " words kept from " + cut + "\n");
    EXPECT_EQ(RunLxm(dir_, "dict info " + Quote(fixed)).status, 0);
  }
}

TEST_F(DamagedUserDict, ThePipeSaysWhyAndWritesNothing) {
  std::string image = good_.substr(0, good_.size() / 2);
  ASSERT_TRUE(WriteBytes(dir_ / "CUT.DCT", image));
  LxmResult r = RunLxm(dir_, "-a -p " + Quote(dir_ / "CUT.DCT"), "*qzaddedword\n&qzother\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(ReadBytes(dir_ / "CUT.DCT"), image);
  EXPECT_NE(r.err.find("damaged dictionary: the file is cut short; nothing was written to it "
                       "(lxm user repair " +
                       dir_ / "CUT.DCT" + " saves its readable words)"),
            std::string::npos)
      << r.err;
}

// An image whose width is a multiple of 256 holds a header with IsMain 0 after its 0x1A.
TEST_F(DamagedUserDict, FilesThatAreNoDictionaryAreNeverWritten) {
  const std::string png = Png(256), path = dir_ / "icon256.png";
  ASSERT_TRUE(WriteBytes(path, png));
  const struct {
    const char* Command;
    const char* Input;
  } cases[] = {{"user reset", ""},
               {"user add", " word"},
               {"dict info", ""},
               {"user repair", ""},
               {"-a -p", ""}};
  for (const auto& c : cases) {
    std::string input = std::string(c.Command) == "-a -p" ? "*word\n" : "";
    LxmResult r = RunLxm(dir_, std::string(c.Command) + " " + Quote(path) + c.Input, input);
    EXPECT_NE(r.err.find(path + ": not a Lexmoor dictionary"), std::string::npos)
        << c.Command << ": " << r.err;
    if (input.empty()) {
      EXPECT_EQ(r.status, 2) << c.Command;
    }
    EXPECT_EQ(ReadBytes(path), png) << c.Command;
  }
  EXPECT_FALSE(std::filesystem::exists(path + ".repaired"));
}

TEST_F(DamagedUserDict, RepairWritesOnlyAFreshFile) {
  const std::string path = dir_ / "GOOD.DCT", out = dir_ / "OUT.DCT";
  EXPECT_EQ(RunLxm(dir_, "user repair " + Quote(path) + " -o " + Quote(out)).status, 0);
  EXPECT_EQ(Lines(RunLxm(dir_, "user list " + Quote(out)).out).size(), ends_.size());
  const struct {
    std::string Args, Error;
  } refused[] = {
      {Quote(path) + " -o " + Quote(out), out + ": exists already (--force replaces it)"},
      {Quote(path) + " -o " + Quote(path), path + ": is the dictionary being repaired"},
      {Quote(path) + " -o " + Quote(dir_ / "./GOOD.DCT") + " --force",
       "is the dictionary being repaired"},
      {Quote(dir_ / "MISSING.DCT"), "MISSING.DCT: cannot open"},
      {Quote(SHIPPED_DICT) + " -o " + Quote(dir_ / "MAIN.DCT"), "not a user dictionary"},
      {"", "a user dictionary file is needed"},
  };
  for (const auto& c : refused) {
    LxmResult r = RunLxm(dir_, "user repair " + c.Args);
    EXPECT_EQ(r.status, 2) << c.Args;
    EXPECT_NE(r.err.find(c.Error), std::string::npos) << c.Args << ": " << r.err;
  }
  EXPECT_EQ(ReadBytes(path), good_);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "MAIN.DCT"));
  WriteBytes(out, "old");
  EXPECT_EQ(RunLxm(dir_, "user repair --force " + Quote(path) + " -o " + Quote(out)).status, 0);
  EXPECT_NE(ReadBytes(out), "old");
  EXPECT_EQ(Lines(RunLxm(dir_, "user list " + Quote(out)).out).size(), ends_.size());
}

// The shipped dictionary cut to 100 KB: check and suggest say so once, and go on.
TEST(DamagedMainDict, IsSaidOnceByTheCommandsThatUseIt) {
  TempDir dir{"damaged-main"};
  const std::string cut = dir / "CUT.DCT";
  WriteBytes(cut, ReadBytes(SHIPPED_DICT).substr(0, 100000));
  WriteBytes(dir / "text.txt", "the zebra ate a quokka\n");
  const std::string warning =
      "lxm: " + cut +
      ": damaged dictionary: the file is cut short (the words it lost count as "
      "unknown)\n";
  for (const std::string& args :
       {"check --main " + Quote(cut) + " " + Quote(dir / "text.txt"),
        "suggest --main " + Quote(cut) + " zebar quokka", "-a -d " + Quote(cut)}) {
    LxmResult r = RunLxm(dir, args, "zebra\n");
    EXPECT_EQ(r.err, warning) << args;
    EXPECT_NE(r.status, 2) << args;
  }
  EXPECT_EQ(RunLxm(dir, "check --main " + Quote(SHIPPED_DICT) + " " + Quote(dir / "text.txt")).err,
            "");
}

// dict info names the kind of a file cut inside its first header by its preamble.
TEST(DamagedMainDict, InfoNamesTheKindOfFile) {
  TempDir dir{"kinds"};
  const std::string image = ReadBytes(SHIPPED_DICT);
  const size_t header = image.find('\x1A') + 1;
  const struct {
    std::string Bytes, Error;
  } cases[] = {
      {image.substr(0, header + 9),
       "damaged dictionary: the file ends inside its first section "
       "header"},
      {image.substr(0, header - 1), "not a Lexmoor dictionary"},
      {"plain text\n", "not a Lexmoor dictionary"},
      {image.substr(0, header + 9000), "damaged dictionary: the file is cut short"},
  };
  for (const auto& c : cases) {
    WriteBytes(dir / "F.DCT", c.Bytes);
    LxmResult r = RunLxm(dir, "dict info " + Quote(dir / "F.DCT"));
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "lxm: " + dir / "F.DCT" + ": " + c.Error + "\n");
  }
}

}  // namespace
