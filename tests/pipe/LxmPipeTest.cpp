// Runs the lxm binary as an editor would: a fixture main dictionary, a user dictionary in a
// scratch directory, and the input on standard input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "Pipe.h"
#include "TestFiles.h"

using namespace lexmoor;

namespace fs = std::filesystem;

namespace {

struct RunResult {
  int status = -1;
  std::string out, err;
};

class LxmPipe : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir_ / "config");
    main_ = dir_ / "MAIN.DCT";
    user_ = dir_ / "CUSTOM.DCT";
    BuildMain({"the", "cat", "cats", "hello", "help", "world", "word", "don't"});
  }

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
    r.out = ReadBytes(dir_ / "out");
    r.err = ReadBytes(dir_ / "err");
    return r;
  }
  void BuildMain(const std::vector<std::string>& words) {
    std::ofstream list(dir_ / "words");
    for (const std::string& w : words) list << w << '\n';
    list.close();
    std::string command = "'" LXM_PATH "' dict build -o '" + main_.string() + "' '" +
                          (dir_ / "words").string() + "' >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
  void WriteSettings(const std::string& text) {
    fs::create_directories(dir_ / "config" / "lexmoor");
    std::ofstream(dir_ / "config" / "lexmoor" / "LXM.INI") << text;
  }

  TempDir temp_{"pipe"};
  fs::path dir_ = temp_.Path(), main_, user_;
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
                       // The run speaks UTF-8 now: bytes that are not UTF-8 end words.
                       "*\n*\n& teh 2 6: the, a\n\n");
}

// A LaTeX buffer as Emacs sends it (+ first), and the options of ispell and aspell clients.
TEST_F(LxmPipe, TexModeByCommandOrOption) {
  const std::string tex = "^\\section{Teh w\xC3\xB6rld} the \\ref{sec:qzx} $x^2$ % qzx\n";
  const std::string checked = "& Teh 2 10: The, A\n& w\xC3\xB6rld 3 14: world, word, a\n*\n";
  EXPECT_EQ(Lxm("-a --kind typo", "+\n" + tex + "-\n" + tex).out,
            kBanner + checked + "\n" + "& section 2 2: cat, a\n" + checked +
                "& ref 2 26: the, a\n& sec 2 30: cat, a\n& qzx 1 34: a\n*\n& qzx 1 47: a\n\n");
  for (const char* option : {"-t", "--mode=tex", "--mode tex"})
    EXPECT_EQ(Lxm(std::string("-a --kind typo ") + option, tex).out, kBanner + checked + "\n")
        << option;
  RunResult bad = Lxm("-a --mode=html", tex);
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.out, "");
}

TEST_F(LxmPipe, UserDictionaryOutlivesTheRunSessionWordsDoNot) {
  RunResult first = Lxm("-a", "*Zork\n&FROB\n@blah\n^zork frob blah\n#\n");
  EXPECT_EQ(first.out, kBanner + "*\n*\n*\n\n");
  RunResult second = Lxm("-a --kind typo", "^ZORK Frob blah\n");
  EXPECT_EQ(second.out, kBanner + "*\n*\n& blah 1 11: a\n\n");
  EXPECT_EQ(Lxm("-l", "zork blah frob\n").out, "blah\n");
}

// *123 would go in as AAA: refused, with a line on stderr, and the session goes on. Marks
// without a letter are no word; a huge word is echoed cut short.
TEST_F(LxmPipe, WordsTheDictionaryCannotHoldAreRefusedAloud) {
  std::string huge(std::size_t{1} << 20, 'q');
  RunResult r = Lxm("-a", "*123\n&" + std::string(26, 'q') + "\n*--\n*''''\n&-x-\n*" + huge +
                              "\n*zork\n^aaa zork\n");
  EXPECT_EQ(r.out, kBanner + "& aaa 1 1: a\n*\n\n");
  const std::string notAWord =
      ": not added: not a word: a letter first, hyphens only between letters, apostrophes only "
      "after one\n";
  EXPECT_EQ(r.err,
            "lxm: 123: not added: only letters of the dictionary alphabet are stored\n"
            "lxm: " +
                std::string(26, 'q') + ": not added: longer than 25 characters\n" + "lxm: --" +
                notAWord + "lxm: ''''" + notAWord + "lxm: -x-" + notAWord +
                "lxm: " + std::string(60, 'q') + "...: not added: longer than 25 characters\n");
  EXPECT_EQ(Lxm("-l", "zork qq\n").out, "qq\n");
  EXPECT_EQ(r.status, 0);
}

// A line beyond the limit is read to its end and not checked; the next one is answered.
TEST_F(LxmPipe, LinesBeyondTheLimitAreSkippedAloud) {
  std::string huge(kLongestPipeLine + 1, 'x');
  RunResult r = Lxm("-a", "^" + huge + "\n^teh\n");
  EXPECT_EQ(r.out, kBanner + "\n& teh 1 1: the\n\n");
  EXPECT_EQ(r.err, "lxm: line 1: longer than 16 MiB; not checked\n");
  EXPECT_EQ(r.status, 0);
}

TEST_F(LxmPipe, ListModeExitsZeroWhateverItFinds) {
  RunResult r = Lxm("-l", "the teh\n*qzx Hello\n\xE9teh\xFF\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "teh\nqzx\n\xE9teh\xFF\n");
  EXPECT_EQ(r.err, "");
}

TEST_F(LxmPipe, NoBannerWhenTheDictionariesCannotOpen) {
  const std::string none = (dir_ / "NONE.DCT").string(), user = user_.string(),
                    main = main_.string(), nowhere = (dir_ / "no" / "dir" / "U.DCT").string();
  struct Case {
    std::string args;
    std::string error;
  } cases[] = {
      {"-d '" + none + "' -p '" + user + "'",
       "lxm: " + none + ": cannot open: No such file or directory\n"},
      {"-d NO_SUCH_NAME -p '" + user + "'",
       "lxm: NO_SUCH_NAME: no such dictionary: neither a file nor a dictionary name (see lxm "
       "dict list)\n"},
      {"-d '" + user + "' -p '" + user + "'", "lxm: " + user + ": not a main dictionary\n"},
      {"-d '" + main + "' -p '" + main + "'", "lxm: " + main + ": not a user dictionary\n"},
      {"-d '" + main + "' -p '" + nowhere + "'",
       "lxm: " + nowhere + ": cannot create: No such file or directory\n"},
      {"--kind worst", "lxm pipe: unknown suggestion kind worst (see lxm pipe --help)\n"},
      {"-q", "lxm pipe: unknown option -q (see lxm pipe --help)\n"},
  };
  Lxm("-a", "");  // makes the user dictionary the cases above refuse as a main one
  std::string mainBefore = ReadBytes(main_);
  for (const Case& c : cases) {
    RunResult r = Lxm("-a " + c.args, "^teh\n", false);
    EXPECT_NE(r.status, 0) << c.args;
    EXPECT_EQ(r.out, "") << c.args;
    EXPECT_EQ(r.err, c.error) << c.args;
  }
  EXPECT_EQ(ReadBytes(main_), mainBefore);
}

TEST_F(LxmPipe, SettingsChooseKindAndCount) {
  BuildMain({"the", "cat",  "cot",  "cut",  "cute", "cite", "coat", "chat",
             "cod", "cad",  "cud",  "cade", "code", "sat",  "set",  "sit",
             "sot", "seat", "suit", "soot", "shot", "shut", "side", "sad"});
  auto count = [](const std::string& out) {
    return std::stoi(out.substr(out.find("& caat ") + 7));
  };
  EXPECT_EQ(count(Lxm("-a", "^caat\n").out), 10);
  std::string typo = Lxm("-a --kind typo", "^teh\n").out;
  std::string best = Lxm("-a --kind best", "^teh\n").out;
  EXPECT_EQ(Lxm("-a", "^teh\n").out, best);
  WriteSettings("[POSITION]\nTop=x\n[DICTIONARY]\nExtraSuggestion=1\nSuggestionType=1\n");
  EXPECT_EQ(count(Lxm("-a", "^caat\n").out), 10) << "no saved settings: defaults";
  WriteSettings("[POSITION]\nTop=-1\n[DICTIONARY]\nExtraSuggestion=1\nSuggestionType=1\n");
  EXPECT_GT(count(Lxm("-a", "^caat\n").out), 10) << "saved by a window at -1";
  EXPECT_EQ(Lxm("-a", "^teh\n").out, best) << "the settings' kind is not the pipe's";
  std::string sound = Lxm("-a --kind sound", "^teh\n").out;
  EXPECT_NE(sound, typo);
  EXPECT_EQ(Lxm("-a --kind=typo", "^teh\n").out, typo);
}

// The answers after the client left were never delivered: that ends the run as an error.
TEST_F(LxmPipe, EndsWithAnErrorWhenTheClientClosesThePipe) {
  std::ofstream(dir_ / "run.sh") << "yes '^teh wrold' | timeout 60 '" LXM_PATH "' -a -d '"
                                 << main_.string() << "' -p '" << user_.string() << "' 2>'"
                                 << (dir_ / "err").string()
                                 << "' | head -n 3 >/dev/null\nexit ${PIPESTATUS[1]}\n";
  int raw = std::system(("bash '" + (dir_ / "run.sh").string() + "'").c_str());
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 2);
  EXPECT_EQ(ReadBytes(dir_ / "err"), "lxm: cannot write the output: Broken pipe\n");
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
