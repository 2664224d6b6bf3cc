// Runs the lxm binary as an editor would: a fixture main dictionary, a user dictionary in a
// scratch directory, and the input on standard input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "CharTables.h"

namespace fs = std::filesystem;

namespace {

// A main dictionary with one section holding the words (capitals, letters of the alphabet).
void WriteMainDict(const fs::path& path, const std::vector<std::string>& words) {
  struct Node {
    std::map<char, Node> next;
    bool end = false;
  };
  Node root;
  for (const std::string& w : words) {
    Node* n = &root;
    for (char c : w) n = &n->next[c];
    n->end = true;
  }
  // Breadth first: each node's entries consecutive, a child node placed when first reached.
  std::vector<const Node*> order = {&root};
  std::vector<std::string> entries;
  std::vector<size_t> pending;  // entry index (0-based) waiting for its child's position
  size_t used = 0;
  for (size_t k = 0; k < order.size(); ++k) {
    if (k > 0) {
      size_t at = pending[k - 1];
      uint16_t child = static_cast<uint16_t>(used + 1);
      entries[at][0] = static_cast<char>(child & 0xFF);
      entries[at][1] = static_cast<char>(child >> 8);
    }
    size_t i = 0;
    for (const auto& [c, n] : order[k]->next) {
      unsigned char flags = LetterCode[static_cast<unsigned char>(c)];
      if (n.end) flags |= 0x80;
      if (++i == order[k]->next.size()) flags |= 0x40;
      entries.push_back(std::string{'\0', '\0', static_cast<char>(flags)});
      if (!n.next.empty()) {
        order.push_back(&n);
        pending.push_back(entries.size() - 1);
      }
      ++used;
    }
  }
  auto le32 = [](int32_t v) {
    std::string s(4, '\0');
    for (int b = 0; b < 4; ++b) s[b] = static_cast<char>((v >> (8 * b)) & 0xFF);
    return s;
  };
  const std::string preamble = "LEXMOOR TEST\x1A";
  int32_t n = static_cast<int32_t>(entries.size());
  std::ofstream out(path, std::ios::binary);
  out << preamble << le32(n) << le32(n) << le32(static_cast<int32_t>(words.size())) << '\x01'
      << le32(static_cast<int32_t>(preamble.size()));
  for (const std::string& e : entries) out << e;
}

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

struct RunResult {
  int status = -1;
  std::string out, err;
};

class LxmPipe : public ::testing::Test {
 protected:
  void SetUp() override {
    BuildCharTables();
    dir_ = fs::temp_directory_path() /
           ("lxm-pipe-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "config");
    main_ = dir_ / "MAIN.DCT";
    user_ = dir_ / "CUSTOM.DCT";
    WriteMainDict(main_, {"THE", "CAT", "CATS", "HELLO", "HELP", "WORLD", "WORD", "DON'T"});
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs lxm with the fixture dictionaries after the given arguments.
  RunResult Lxm(const std::string& args, const std::string& input, bool dicts = true) {
    std::ofstream(dir_ / "in", std::ios::binary) << input;
    std::string command =
        "XDG_CONFIG_HOME='" + (dir_ / "config").string() + "' '" LXM_PATH "' " + args;
    if (dicts) command += " -d '" + main_.string() + "' -p '" + user_.string() + "'";
    command += " <'" + (dir_ / "in").string() + "' >'" + (dir_ / "out").string() + "' 2>'" +
               (dir_ / "err").string() + "'";
    RunResult r;
    int raw = std::system(command.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = ReadAll(dir_ / "out");
    r.err = ReadAll(dir_ / "err");
    return r;
  }
  void WriteSettings(const std::string& text) {
    fs::create_directories(dir_ / "config" / "lexmoor");
    std::ofstream(dir_ / "config" / "lexmoor" / "LXM.INI") << text;
  }

  fs::path dir_, main_, user_;
};

const std::string kBanner =
    "@(#) International Ispell Version 3.1.20 (but really Lexmoor " LEXMOOR_VERSION ")\n";

TEST_F(LxmPipe, VersionLineForClientsThatProbe) {
  for (const char* flag : {"-v", "-vv"}) {
    RunResult r = Lxm(flag, "", false);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, kBanner);
  }
}

TEST_F(LxmPipe, ServesAnEditorSession) {
  RunResult r = Lxm("-a -m -B --kind typo",
                    "^teh wrold hello Hello cats don't Don'T\n^qzx cta\n*Qzx\n!\n"
                    "^qzx wrod helo\n%\n^d\xC3\xA9j\xC3\xA0 teh\n^d\xE9j\xE0 teh\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, kBanner +
                       "& teh 2 1: the, a\n& wrold 3 5: world, word, a\n*\n*\n*\n*\n*\n\n"
                       "& qzx 1 1: a\n& cta 3 5: cat, cats, a\n\n"
                       "& wrod 2 5: word, a\n& helo 3 10: help, hello, a\n\n"
                       "& d\xC3\xA9j\xC3\xA0 1 1: a\n& teh 2 6: the, a\n\n"
                       "& d\xE9j\xE0 1 1: a\n& teh 2 6: the, a\n\n");
}

TEST_F(LxmPipe, UserDictionaryOutlivesTheRunSessionWordsDoNot) {
  RunResult first = Lxm("-a", "*Zork\n&FROB\n@blah\n^zork frob blah\n#\n");
  EXPECT_EQ(first.out, kBanner + "*\n*\n*\n\n");
  RunResult second = Lxm("-a --kind typo", "^ZORK Frob blah\n");
  EXPECT_EQ(second.out, kBanner + "*\n*\n& blah 1 11: a\n\n");
  EXPECT_EQ(Lxm("-l", "zork blah frob\n").out, "blah\n");
}

TEST_F(LxmPipe, ListModeExitsZeroWhateverItFinds) {
  RunResult r = Lxm("-l", "the teh\n*qzx Hello\n\xE9teh\xFF\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "teh\nqzx\n\xE9teh\xFF\n");
  EXPECT_EQ(r.err, "");
}

TEST_F(LxmPipe, NoBannerWhenTheDictionariesCannotOpen) {
  struct Case {
    std::string args;
    std::string error;
  } cases[] = {
      {"-d '" + (dir_ / "NONE.DCT").string() + "' -p '" + user_.string() + "'",
       "lxm: cannot open main dictionary " + (dir_ / "NONE.DCT").string() + ": no such file\n"},
      {"-d NO_SUCH_NAME -p '" + user_.string() + "'", "lxm: no dictionary named NO_SUCH_NAME\n"},
      {"-d '" + user_.string() + "' -p '" + user_.string() + "'",
       "lxm: cannot open main dictionary " + user_.string() + ": not a main dictionary file\n"},
      {"-d '" + main_.string() + "' -p '" + main_.string() + "'",
       "lxm: cannot open user dictionary " + main_.string() + ": not a writable user dictionary\n"},
      {"-d '" + main_.string() + "' -p '" + (dir_ / "no" / "dir" / "U.DCT").string() + "'",
       "lxm: cannot create user dictionary " + (dir_ / "no" / "dir" / "U.DCT").string() + "\n"},
      {"-a --kind worst", "lxm: unknown suggestion kind worst\n"},
      {"-a -q", "lxm: unknown option -q\n"},
  };
  Lxm("-a", "");  // makes the user dictionary the cases above refuse as a main one
  std::string mainBefore = ReadAll(main_);
  for (const Case& c : cases) {
    RunResult r = Lxm("-a " + c.args, "^teh\n", false);
    EXPECT_NE(r.status, 0) << c.args;
    EXPECT_EQ(r.out, "") << c.args;
    EXPECT_EQ(r.err, c.error) << c.args;
  }
  EXPECT_EQ(ReadAll(main_), mainBefore);
}

TEST_F(LxmPipe, SettingsChooseKindAndCount) {
  WriteMainDict(main_, {"THE", "CAT",  "COT",  "CUT",  "CUTE", "CITE", "COAT", "CHAT",
                        "COD", "CAD",  "CUD",  "CADE", "CODE", "SAT",  "SET",  "SIT",
                        "SOT", "SEAT", "SUIT", "SOOT", "SHOT", "SHUT", "SIDE", "SAD"});
  auto count = [](const std::string& out) {
    return std::stoi(out.substr(out.find("& caat ") + 7));
  };
  EXPECT_EQ(count(Lxm("-a", "^caat\n").out), 10);
  std::string typo = Lxm("-a --kind typo", "^teh\n").out;
  std::string best = Lxm("-a --kind best", "^teh\n").out;
  EXPECT_EQ(Lxm("-a", "^teh\n").out, best);
  WriteSettings("[POSITION]\nTop=-1\n[DICTIONARY]\nExtraSuggestion=1\nSuggestionType=1\n");
  EXPECT_EQ(count(Lxm("-a", "^caat\n").out), 10) << "no saved settings: defaults";
  WriteSettings("[POSITION]\nTop=5\n[DICTIONARY]\nExtraSuggestion=1\nSuggestionType=1\n");
  EXPECT_GT(count(Lxm("-a", "^caat\n").out), 10);
  EXPECT_EQ(Lxm("-a", "^teh\n").out, best) << "the settings' kind is not the pipe's";
  std::string sound = Lxm("-a --kind sound", "^teh\n").out;
  EXPECT_NE(sound, typo);
  EXPECT_EQ(Lxm("-a --kind=typo", "^teh\n").out, typo);
}

TEST_F(LxmPipe, QuietWhenTheClientClosesThePipe) {
  std::ofstream(dir_ / "run.sh") << "yes '^teh wrold' | timeout 60 '" LXM_PATH "' -a -d '"
                                 << main_.string() << "' -p '" << user_.string() << "' 2>'"
                                 << (dir_ / "err").string()
                                 << "' | head -n 3 >/dev/null\nexit ${PIPESTATUS[1]}\n";
  int raw = std::system(("bash '" + (dir_ / "run.sh").string() + "'").c_str());
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 0);
  EXPECT_EQ(ReadAll(dir_ / "err"), "");
}

TEST_F(LxmPipe, BinaryInputIsAnsweredLineByLine) {
  std::string input;
  uint32_t x = 12345;
  for (int i = 0; i < 200000; ++i) {
    x = x * 1103515245 + 12345;
    input += static_cast<char>(x >> 24);
  }
  // Every line a checked one: a garbage line beginning like a command would answer nothing.
  std::string checked = "^";
  for (char c : input) checked += c == '\n' ? std::string("\n^") : std::string(1, c);
  size_t lines = static_cast<size_t>(std::count(input.begin(), input.end(), '\n'));
  RunResult r = Lxm("-a --kind typo", checked + "\n^qzx\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(r.out.ends_with("\n& qzx 1 1: a\n\n"));
  size_t ends = 0;
  for (size_t at = r.out.find("\n\n"); at != std::string::npos; at = r.out.find("\n\n", at + 1))
    ++ends;
  EXPECT_EQ(ends, lines + 2);
}

}  // namespace
