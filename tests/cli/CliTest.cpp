#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "LxmRunner.h"
#include "lexmoor/Dictionary.h"
#include "lexmoor/Version.h"

using namespace lexmoor;

namespace {

class Lxm : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteBytes(dir_ / "words.txt", "cat\ndog\ndon't\nwell\nknown\nd\xC3\xA9j\xC3\xA0\nvu\n");
    ASSERT_EQ(Run("dict build -o " + Main() + " " + Quote(dir_ / "words.txt")).status, 0);
  }
  LxmResult Run(const std::string& args, const std::string& input = "") {
    return RunLxm(dir_, args, input);
  }
  std::string Main() const { return Quote(dir_ / "MAIN.DCT"); }
  std::string User() const { return Quote(dir_ / "CUSTOM.DCT"); }
  std::string Dicts() const { return "--main " + Main() + " --user " + User(); }
  TempDir dir_{"cli"};
};

TEST_F(Lxm, CheckReportsUnknownWordsWithPositions) {
  LxmResult r = Run("check " + Dicts(), "The cat\n  dgo, don't well-known 12cat dogx\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "-:1:1: The\n-:2:3: dgo\n-:2:31: dogx\n");
  EXPECT_EQ(r.err, "");
  r = Run("check --list " + Dicts(), "cat dgo cat dgo\n");
  EXPECT_EQ(r.out, "dgo\ndgo\n");
  EXPECT_EQ(Run("check " + Dicts(), "Cat's DOG 'cat a b\n").status, 0);
}

TEST_F(Lxm, CheckReadsUtf8AndCp1252Files) {
  WriteBytes(dir_ / "utf8.txt",
             "\xE2\x82\xAC"
             "cat d\xC3\xA9j\xC3\xA0 caf\xC3\xA9 \xEF\xBC\xA1x \xE2\x82\xACx \xC5\x81\xC3\xB3"
             "d\xC5\xBA\n\xE2\x86\x92\tcaf\xC3\xA9\n");
  WriteBytes(dir_ / "cp1252.txt", "d\xE9j\xE0 caf\xE9\n\x80x\n");
  // A letter outside the code page belongs to its word, which is unknown and printed whole;
  // any other character ends a word (the x left alone is known, as every one-letter text is).
  // Columns count the file's bytes by default, else screen columns (a tab to the next
  // multiple of 8, the fullwidth Ａ two wide) or characters; in a cp1252 file a character is a
  // byte.
  struct Case {
    const char* option;
    const char* columns[5];
  } cases[] = {
      {"", {"1:15", "1:21", "1:31", "2:5", "1:6"}},
      {"--columns display", {"1:11", "1:16", "1:23", "2:9", "1:6"}},
      {"--columns characters", {"1:11", "1:16", "1:22", "2:3", "1:6"}},
  };
  for (const Case& c : cases) {
    LxmResult r = Run("check " + std::string(c.option) + " " + Dicts() + " " +
                      Quote(dir_ / "utf8.txt") + " " + Quote(dir_ / "cp1252.txt"));
    EXPECT_EQ(r.status, 1);
    const std::string utf8 = dir_ / "utf8.txt" + ":", cp1252 = dir_ / "cp1252.txt" + ":";
    EXPECT_EQ(r.out, utf8 + c.columns[0] + ": caf\xC3\xA9\n" + utf8 + c.columns[1] +
                         ": \xEF\xBC\xA1x\n" + utf8 + c.columns[2] +
                         ": \xC5\x81\xC3\xB3"
                         "d\xC5\xBA\n" +
                         utf8 + c.columns[3] + ": caf\xC3\xA9\n" + cp1252 + c.columns[4] +
                         ": caf\xC3\xA9\n")
        << c.option;
  }
  EXPECT_EQ(Run("check --columns bits " + Dicts() + " " + Quote(dir_ / "utf8.txt")).status, 2);
}

TEST_F(Lxm, ErrorsNameTheFileAndTheReason) {
  struct Case {
    std::string args;
    std::string message;
  } cases[] = {
      {"check --main " + Quote(dir_ / "NONE.DCT") + " --user " + User(), "cannot open"},
      {"check --main " + Quote(dir_ / "words.txt") + " --user " + User(), "not a main dictionary"},
      // A name that is neither a file nor a dictionary's is said alike wherever it is given.
      {"check --main NO_SUCH_NAME --user " + User(), "NO_SUCH_NAME: no such dictionary"},
      {"suggest --main NO_SUCH_NAME --user " + User() + " cat", "NO_SUCH_NAME: no such dictionary"},
      {"-a -d NO_SUCH_NAME -p " + User(), "NO_SUCH_NAME: no such dictionary"},
      {"check --main " + Main() + " --user " + Main(), "not a user dictionary"},
      {"check " + Dicts() + " " + Quote(dir_ / "missing.txt"), "cannot open"},
      {"user list " + Quote(dir_ / "NEW.DCT"), "cannot open"},
      {"dict words " + Quote(dir_ / "NEW.DCT"), "cannot open"},
      {"user add " + Main() + " word", "not a user dictionary"},
      {"dict build -o " + Main() + " " + Quote(dir_ / "nolist"), "cannot open"},
      {"dict build --common " + Quote(dir_ / "nolist") + " -o " + Main() + " " +
           Quote(dir_ / "words.txt"),
       "cannot open"},
      {"dict build --short-words", "needs a word list"},
      {"check --bogus", "unknown option"},
      {"frobnicate", "unknown command"},
  };
  for (const Case& c : cases) {
    LxmResult r = Run(c.args);
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << " -> " << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
  EXPECT_FALSE(std::filesystem::exists(dir_ / "NEW.DCT"));
  EXPECT_EQ(Run("dict words " + Main()).status, 0);  // the main dictionary was left alone
}

TEST_F(Lxm, EveryCommandHasHelp) {
  for (const char* cmd : {"check", "dict build", "dict words", "dict info", "user add", "user list",
                          "user reset", "dict", "user"}) {
    LxmResult r = Run(std::string(cmd) + " --help");
    EXPECT_EQ(r.status, 0) << cmd;
    EXPECT_NE(r.out.find("lxm"), std::string::npos) << cmd;
  }
}

TEST_F(Lxm, VersionIsPrinted) {
  for (const char* args : {"--version", "version"}) {
    LxmResult r = Run(args);
    EXPECT_EQ(r.status, 0) << args;
    EXPECT_EQ(r.out, "lxm (Lexmoor) " LEXMOOR_VERSION "\n") << args;
  }
}

TEST_F(Lxm, DictionaryContents) {
  LxmResult r = Run("dict words " + Main());
  EXPECT_EQ(r.out, "CAT\nDOG\nDON'T\nD\xC3\x89J\xC3\x80\nKNOWN\nVU\nWELL\n");
  r = Run("dict info " + Main());
  EXPECT_NE(r.out.find("sections: 1\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("words: 7\n"), std::string::npos) << r.out;
}

TEST_F(Lxm, UserCommands) {
  LxmResult r =
      Run("user add " + User() + " zebra d\xC3\xA9j\xC3\xA0vu Zebra 12ab " + std::string(26, 'q'));
  EXPECT_EQ(r.status, 2);  // the last two are refused, the others added
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 2) << r.err;
  EXPECT_EQ(Run("user list " + User()).out, "D\xC3\x89J\xC3\x80VU\nZEBRA\n");
  EXPECT_EQ(Run("dict info " + User()).out.find("user dictionary") != std::string::npos, true);
  EXPECT_EQ(Run("check " + Dicts(), "zebra cat d\xC3\xA9j\xC3\xA0vu\n").status, 0);
  EXPECT_EQ(Run("user reset " + User()).status, 0);
  EXPECT_EQ(ReadBytes(dir_ / "CUSTOM.DCT").size(), 1578u);
  EXPECT_EQ(Run("user list " + User()).out, "");
  EXPECT_EQ(Run("check " + Dicts(), "zebra\n").status, 1);
}

// Writes beyond a file-size limit (2048 bytes) fail with EFBIG: the addition stops with the file
// and the reason, and the file holds the words added before it, in order, and no other.
TEST_F(Lxm, AFailedWriteIsSaidAndLosesNothing) {
  ASSERT_EQ(Run("user add " + User() + " first second").status, 0);
  std::vector<std::string> added;
  std::string args;
  for (int i = 0; i < 400; ++i) {
    added.push_back(std::string{char('A' + i % 26), char('A' + i / 26)} + "WORD");
    args += " " + added.back();
  }
  std::string limited = "sh -c 'trap \"\" XFSZ; ulimit -f 4; exec \"$0\" \"$@\"' ";
  std::string cmd =
      limited + Quote(LXM_PATH) + " user add " + User() + args + " 2>" + Quote(dir_ / "err");
  int raw = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 2);
  std::string err = ReadBytes(dir_ / "err");
  EXPECT_EQ(err.rfind("lxm: " + (dir_ / "CUSTOM.DCT") + ": cannot write", 0), 0u) << err;
  EXPECT_NE(err.find("File too large\n"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  std::string listed = Run("user list " + User()).out;
  size_t kept = std::count(listed.begin(), listed.end(), '\n') - 2;
  ASSERT_LT(kept, added.size());
  std::vector<std::string> expected = {"FIRST", "SECOND"};
  expected.insert(expected.end(), added.begin(), added.begin() + static_cast<ptrdiff_t>(kept));
  std::sort(expected.begin(), expected.end());
  std::string want;
  for (const std::string& w : expected) want += w + "\n";
  EXPECT_EQ(listed, want);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "CUSTOM.DCT-journal"));
}

TEST_F(Lxm, HugeAndBinaryInputEndsCleanly) {
  std::string binary;
  for (uint32_t i = 0; i < 3'000'000; ++i) binary += static_cast<char>((i * 7919u) % 256u);
  WriteBytes(dir_ / "binary", binary);
  LxmResult r = Run("check --list " + Dicts() + " " + Quote(dir_ / "binary"));
  EXPECT_EQ(r.status, 0);  // a NUL byte near the start: skipped, with a note
  EXPECT_NE(r.err.find("skipped: binary file"), std::string::npos) << r.err;
  for (char& c : binary) c = c == '\0' ? '\1' : c;
  WriteBytes(dir_ / "binary", binary);
  r = Run("check --list " + Dicts() + " " + Quote(dir_ / "binary"));
  EXPECT_EQ(r.status, 1);
  WriteBytes(dir_ / "long", std::string(5'000'000, 'a'));
  r = Run("check --list " + Dicts() + " " + Quote(dir_ / "long"));
  EXPECT_EQ(r.status, 1);
  EXPECT_LT(r.out.size(), 5000u);
}

}  // namespace

// The shipped dictionary is large enough that child index 65000 is a real entry number in a
// main section; the listing must not take it for a user dictionary's free slot.
TEST(ShippedDictionary, ListsEveryWordItsSectionsCount) {
  EngineHandle engine;
  ASSERT_TRUE(OpenMainDict(engine, SHIPPED_DICT));
  int64_t counted = 0;
  for (CBlock* b = engine->Blocks; b; b = b->Next) counted += b->WordCount;
  TempDir dir{"shipped"};
  LxmResult r = RunLxm(dir, std::string("dict words ") + Quote(SHIPPED_DICT));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), counted);
}

// The names editors and people pass to -d reach the shipped dictionary of that language, and
// lxm dict list shows them.
TEST(ShippedDictionary, NamesPeopleTypeChooseTheLanguage) {
  TempDir dir{"names"};
  struct Case {
    const char* name;
    const char* unknown;  // what -l reports of "Straße garçon colour año"
  } cases[] = {
      {"de", "gar\xC3\xA7on\ncolour\na\xC3\xB1o\n"},
      {"de_DE.UTF-8", "gar\xC3\xA7on\ncolour\na\xC3\xB1o\n"},
      {"Deutsch", "gar\xC3\xA7on\ncolour\na\xC3\xB1o\n"},
      {"fr-FR",
       "Stra\xC3\x9F"
       "e\ncolour\na\xC3\xB1o\n"},
      {"castellano",
       "Stra\xC3\x9F"
       "e\ngar\xC3\xA7on\ncolour\n"},
      {"en_GB",
       "Stra\xC3\x9F"
       "e\ngar\xC3\xA7on\na\xC3\xB1o\n"},
  };
  for (const Case& c : cases) {
    LxmResult r = RunLxm(dir, std::string("-l -p ") + Quote(dir / "U.DCT") + " -d " + c.name,
                         "Stra\xC3\x9F"
                         "e gar\xC3\xA7on colour a\xC3\xB1o\n");
    EXPECT_EQ(r.status, 0) << c.name << r.err;
    EXPECT_EQ(r.out, c.unknown) << c.name;
  }
  LxmResult r = RunLxm(dir, "dict list");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("\n  GERMAN.DCT de de_de"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("CUSTOM.DCT"), std::string::npos) << r.out;
}
