// lxm suggest, phonemes, soundkey and similarity over small dictionaries made by the builder.
#include <gtest/gtest.h>

#include "LxmRunner.h"

using namespace lexmoor;

namespace {

class LxmSuggest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The builder leaves out one-letter words; the new user dictionary holds A, in its root
    // node, so A comes once per pass.
    Build("TEH.DCT", "the\nthen\nthere\ntea\nten\nyes\nto\ntoe\nred\n");
    Build("FONE.DCT", "phone\ndone\ngone\nfine\nfoe\nfond\nfont\nfun\n");
    Build("ALOT.DCT", "lot\nalot\n");
  }
  void Build(const std::string& name, const std::string& words) {
    WriteBytes(dir_ / "words.txt", words);
    ASSERT_EQ(Run("dict build -o " + Quote(dir_ / name) + " " + Quote(dir_ / "words.txt")).status,
              0);
  }
  LxmResult Run(const std::string& args, const std::string& input = "") {
    return RunLxm(dir_, args, input);
  }
  std::string Dicts(const std::string& main) const {
    return "--main " + Quote(dir_ / main) + " --user " + Quote(dir_ / "CUSTOM.DCT");
  }
  TempDir dir_{"suggest"};
};

TEST_F(LxmSuggest, AnswersInTheEnginesOrder) {
  struct Case {
    std::string main, options, words, out;
  } cases[] = {
      {"TEH.DCT", "", "TEH", "TEH: TEA, TEN, THE, TOE, THEN, TO, YES, RED, A, A\n"},
      {"TEH.DCT", "--max 3", "Teh tEH", "Teh: Tea, Ten, The\ntEH: tEA, tEN, tHE\n"},
      {"FONE.DCT", "--kind sound", "fone",
       "fone: done, gone, foe, fine, fun, fond, font, a, a, a\n"},
      {"FONE.DCT", "--kind=typo --max=5", "fone", "fone: done, gone, fine, fond, font\n"},
      {"ALOT.DCT", "--max 2", "ALOT", "ALOT: ALOT, A LOT\n"},
      {"TEH.DCT", "", "Q ''", "Q: A, A\n:\n"},  // passes W, Q; the empty word has none
      {"TEH.DCT", "", "-- -x", "-x: a\n"},
  };
  for (const Case& c : cases) {
    LxmResult r = Run("suggest " + Dicts(c.main) + " " + c.options + " " + c.words);
    EXPECT_EQ(r.status, 0) << c.words << r.err;
    EXPECT_EQ(r.out, c.out) << c.options << " " << c.words;
  }
}

TEST_F(LxmSuggest, KindComesFromTheSavedSettingsUnlessGiven) {
  std::filesystem::create_directories(dir_ / "config/lexmoor");
  WriteBytes(dir_ / "config/lexmoor/LXM.INI",
             "[POSITION]\nTop=5\n[DICTIONARY]\nSuggestionType=1\n");
  EXPECT_EQ(Run("suggest --max 2 " + Dicts("FONE.DCT") + " fone").out, "fone: done, gone\n");
  EXPECT_EQ(Run("suggest --max 3 " + Dicts("FONE.DCT") + " fone").out, "fone: done, gone, foe\n");
  EXPECT_EQ(Run("suggest --kind typo --max 3 " + Dicts("FONE.DCT") + " fone").out,
            "fone: done, gone, fine\n");
  // Settings never saved (no Top) keep the typing-error kind; a window at -1 saved them.
  WriteBytes(dir_ / "config/lexmoor/LXM.INI", "[DICTIONARY]\nSuggestionType=1\n");
  EXPECT_EQ(Run("suggest --max 3 " + Dicts("FONE.DCT") + " fone").out, "fone: done, gone, fine\n");
  WriteBytes(dir_ / "config/lexmoor/LXM.INI",
             "[POSITION]\nTop=-1\n[DICTIONARY]\nSuggestionType=1\n");
  EXPECT_EQ(Run("suggest --max 3 " + Dicts("FONE.DCT") + " fone").out, "fone: done, gone, foe\n");
}

TEST_F(LxmSuggest, StandardInputIsAFilterInEitherEncoding) {
  // UTF-8 and a Windows-1252 line (t\xE9h), a CR LF line and an empty one: one answer each,
  // echoed in UTF-8.
  LxmResult r =
      Run("suggest --max 2 " + Dicts("TEH.DCT") + " -", "teh\nt\xC3\xA9h\nt\xE9h\r\n\nyes\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "teh: tea, ten\nt\xC3\xA9h: the, then\nt\xC3\xA9h: the, then\n:\nyes: yes, tea\n");
}

TEST_F(LxmSuggest, EachLineIsAnsweredBeforeTheNextIsRead) {
  // The answer to the first line must arrive while standard input is still open.
  std::string script = "coproc L { " + Quote(LXM_PATH) + " suggest --max 1 " + Dicts("TEH.DCT") +
                       " -; }; echo teh >&${L[1]}; read -t 20 answer <&${L[0]}; "
                       "echo \"$answer\" >" +
                       Quote(dir_ / "answer") + "; exec {L[1]}>&-; wait";
  std::string command = "XDG_CONFIG_HOME=" + Quote(dir_ / "config") + " bash -c " + Quote(script);
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(ReadBytes(dir_ / "answer"), "teh: tea\n");
}

TEST_F(LxmSuggest, ToolsForTheEnginesPieces) {
  struct Case {
    std::string args, out;
  } cases[] = {
      {"phonemes CAT PHONE fone 'A LOT' ''", "kAEt \nfOWn \nfOWn \nAX lAAt \n \n"},
      {"soundkey TEH BOB rupert \"don't\" ASHCRAFT \xC3\xA9t\xC3\xA9 ''",
       "T000\nB100\nR163\nD573\nA261\n\xC3\x89"
       "300\n0000\n"},
      {"similarity SEPERATE SEPARATE", "50\n"},
      {"similarity SEPARATE SEPERATE", "75\n"},
      {"similarity seperate SEPARATE", "0\n"},
      {"similarity THE TEH", "66\n"},
  };
  for (const Case& c : cases) {
    LxmResult r = Run(c.args);
    EXPECT_EQ(r.status, 0) << c.args << r.err;
    EXPECT_EQ(r.out, c.out) << c.args;
  }
}

TEST_F(LxmSuggest, ErrorsAreOneLineWithStatusTwo) {
  struct Case {
    std::string args, message;
  } cases[] = {
      {"suggest " + Dicts("TEH.DCT"), "no WORD"},
      {"suggest --max 0 " + Dicts("TEH.DCT") + " teh", "1 to 255"},
      {"suggest --max 256 " + Dicts("TEH.DCT") + " teh", "1 to 255"},
      {"suggest --max 5x " + Dicts("TEH.DCT") + " teh", "1 to 255"},
      {"suggest --max", "1 to 255"},
      {"suggest --kind loud " + Dicts("TEH.DCT") + " teh", "--kind needs typo|sound"},
      {"suggest --bogus teh", "unknown option"},
      {"suggest " + Dicts("TEH.DCT") + " - teh", "only WORD"},
      {"suggest --main " + Quote(dir_ / "NONE.DCT") + " teh", "cannot open"},
      {"suggest " + Dicts("TEH.DCT") + " \xE2\x82\xACx \xE6\x97\xA5", "outside Windows-1252"},
      {"phonemes", "no WORD"},
      {"soundkey --x A", "unknown option"},
      {"similarity A", "needs CANDIDATE and WORD"},
      {"similarity A B C", "needs CANDIDATE and WORD"},
  };
  for (const Case& c : cases) {
    LxmResult r = Run(c.args);
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << " -> " << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
  for (const char* cmd : {"suggest", "phonemes", "soundkey", "similarity"}) {
    LxmResult r = Run(std::string(cmd) + " --help");
    EXPECT_EQ(r.status, 0) << cmd;
    EXPECT_NE(r.out.find(std::string("lxm ") + cmd), std::string::npos) << r.out;
  }
}

}  // namespace
