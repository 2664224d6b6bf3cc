#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "Pipe.h"
#include "lexmoor/CharTables.h"

using namespace lexmoor;

namespace {

std::string Upper(std::string w) {
  for (char& c : w) c = static_cast<char>(UpCaseChar(static_cast<unsigned char>(c)));
  return w;
}

// Knows a fixed set of words in any letter case, every text under two characters (as the
// dictionary lookup does), plus what the client adds; suggests the added words for a word
// it has no suggestions for.
class FakeSpeller : public PipeSpeller {
 public:
  bool IsKnown(const std::string& word) override {
    return word.size() < 2 || known_.contains(Upper(word));
  }
  std::vector<std::string> Suggest(const std::string& word) override {
    auto it = suggestions_.find(word);
    return it == suggestions_.end() ? added : it->second;
  }
  void AddToUserDict(const std::string& word) override {
    added.push_back(word);
    known_.insert(Upper(word));
  }
  void Refuse(const std::string& word, const std::string&) override { refused.push_back(word); }

  std::vector<std::string> added, refused;

 private:
  std::set<std::string> known_ = {"THE", "CAT", "DON'T", "D\xC9J\xC0", "WELL", "KNOWN", "TIS"};
  std::map<std::string, std::vector<std::string>> suggestions_ = {
      {"teh", {"the", "ten"}},
      {"cafe", {"caf\xE9"}},
      {"Teh", {"The"}},
      {"tto", {"to", "too", "to", "a", "a"}}};
};

const std::string kBanner =
    "@(#) International Ispell Version 3.1.20 (but really Lexmoor " LEXMOOR_VERSION ")\n";

std::string Serve(const std::string& input, FakeSpeller& speller, PipeOptions options = {}) {
  std::istringstream in(input);
  std::ostringstream out;
  ServePipe(in, out, speller, options);
  return out.str();
}

struct Transcript {
  const char* name;
  std::string input;
  std::string output;  // after the banner
};

void PrintTo(const Transcript& t, std::ostream* os) {
  *os << t.name;
}

class PipeTranscript : public ::testing::TestWithParam<Transcript> {};

TEST_P(PipeTranscript, AnswersExactly) {
  FakeSpeller speller;
  EXPECT_EQ(Serve(GetParam().input, speller), kBanner + GetParam().output);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, PipeTranscript,
    ::testing::Values(
        Transcript{"OffsetsCountTheCaret", "^the teh qzx\n", "*\n& teh 2 5: the, ten\n# qzx 9\n\n"},
        Transcript{"PlainLineFromColumnZero", "teh cat\n", "& teh 2 0: the, ten\n*\n\n"},
        Transcript{"CaretIsNoCommand", "^*teh\n", "& teh 2 2: the, ten\n\n"},
        Transcript{"EachSuggestionOnce", "^tto\n", "& tto 3 1: to, too, a\n\n"},
        Transcript{"CaseKeptInAnswer", "^Teh THE\n", "& Teh 1 1: The\n*\n\n"},
        Transcript{"TerseLeavesOutKnownOnly", "!\n^the teh the\n^the\n%\n^the\n",
                   "& teh 2 5: the, ten\n\n\n*\n\n"},
        Transcript{"AddedWordKnownLater", "^qzx\n*qzx\n^Qzx\n", "# qzx 1\n\n*\n\n"},
        Transcript{"AddedWordSuggestedLater", "^qzy\n*qzx\n^qzy\n",
                   "# qzy 1\n\n& qzy 1 1: qzx\n\n"},
        Transcript{"SessionWordKnownLater", "^qzx\n@qzx\n^QZX qzx\n", "# qzx 1\n\n*\n*\n\n"},
        Transcript{"IgnoredCommands", "#\n+\n-\n~plaintex\n$$cr\n^the\n", "*\n\n"},
        Transcript{"SingleDollarIsText", "$teh\n", "& teh 2 1: the, ten\n\n"},
        Transcript{"LinesWithoutWords", "\n^\n^12 -- 3\n\r\n", "\n\n\n\n"},
        Transcript{"LastLineWithoutEnd", "^teh\n^qzx", "& teh 2 1: the, ten\n\n# qzx 1\n\n"},
        Transcript{"LineLongerThanOneRead", "^" + std::string(70000, ' ') + "teh\n\n",
                   "& teh 2 70001: the, ten\n\n\n"},
        Transcript{"TrailingCrDropped", "^teh\r\n^qzx\r\n", "& teh 2 1: the, ten\n\n# qzx 1\n\n"},
        Transcript{"WordRule", "^don't well-known x2yy 'tis\n", "*\n*\n*\n*\n# yy 20\n*\n\n"},
        Transcript{"Utf8OffsetsInCharacters", "^d\xC3\xA9j\xC3\xA0 d\xC3\xA9j\xC3\xA0x cafe\n",
                   "*\n# d\xC3\xA9j\xC3\xA0x 6\n& cafe 1 12: caf\xC3\xA9\n\n"},
        Transcript{"Cp1252LineAnsweredInCp1252", "^d\xE9j\xE0x cafe\n",
                   "# d\xE9j\xE0x 1\n& cafe 1 7: caf\xE9\n\n"},
        // The first line beyond ASCII decides for the run: later UTF-8 is read as cp1252.
        Transcript{"OneEncodingForTheRun", "^d\xE9j\xE0x\n^d\xC3\xA9j\xC3\xA0x\n",
                   "# d\xE9j\xE0x 1\n\n# d\xC3 1\n# j\xC3 4\n*\n\n"},
        // Before the client has shown its encoding, no answer holds a byte beyond ASCII.
        Transcript{"AsciiUntilTheEncodingIsKnown", "^cafe\n^caf\xC3\xA9s\n^cafe\n",
                   "# cafe 1\n\n# caf\xC3\xA9s 1\n\n& cafe 1 1: caf\xC3\xA9\n\n"},
        // Letters beyond the code page keep a word whole, and it is echoed as sent.
        Transcript{"ForeignLettersKeepWordsWhole",
                   "^\xC5\x81\xC3\xB3"
                   "d\xC5\xBA Gy\xC5\x91r the\xCC\x81\n",
                   "# \xC5\x81\xC3\xB3"
                   "d\xC5\xBA 1\n# Gy\xC5\x91r 6\n# the\xCC\x81 11\n\n"},
        // TeX mode: offsets still count the client's characters.
        Transcript{"TexSkipsMarkupUntilPlainAgain",
                   "+\n^\\emph{teh} \\ref{qzx} $qzx$ \\cite[qzx]{qzx} cat %qzx\n-\n^\\emph{teh}\n",
                   "& teh 2 7: the, ten\n*\n\n# emph 2\n& teh 2 7: the, ten\n\n"},
        Transcript{"TexMathLeftOpenAcrossLines",
                   "+\n^the \\[qzx\n^qzx\\] teh\n^$$qzx\n^qzx$$ cat\n",
                   "*\n\n& teh 2 7: the, ten\n\n\n*\n\n"},
        Transcript{"TexOffsetsInCharacters", "+\n^\\textit{d\xC3\xA9j\xC3\xA0} teh\n",
                   "*\n& teh 2 15: the, ten\n\n"},
        Transcript{"TexStateForgottenAtMinus", "+\n^$qzx\n-\n+\n^qzx\n", "\n# qzx 1\n\n"},
        Transcript{"CharactersOutsideTheCodePageEndWords", "^the\xE2\x82\xAC\xF0\x9F\x98\x80teh\n",
                   "*\n& teh 2 6: the, ten\n\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Pipe, AmpersandAddsInLowerCaseStarAsGiven) {
  FakeSpeller speller;
  EXPECT_EQ(Serve("*Qzx\n&QZY\n&\n* \n", speller), kBanner);
  EXPECT_EQ(speller.added, (std::vector<std::string>{"Qzx", "qzy"}));
}

TEST(Pipe, WordsWithLettersNoDictionaryHoldsAreRefused) {
  FakeSpeller speller;
  EXPECT_EQ(Serve("*\xC5\x81\xC3\xB3"
                  "d\xC5\xBA\n*caf\xC3\xA9\n",
                  speller),
            kBanner);
  EXPECT_EQ(speller.refused, (std::vector<std::string>{"\xC5\x81\xC3\xB3"
                                                       "d\xC5\xBA"}));
  EXPECT_EQ(speller.added, (std::vector<std::string>{"caf\xE9"}));
}

TEST(Pipe, FixedEncodingOverridesTheGuess) {
  FakeSpeller speller;
  // Forced UTF-8: a stray byte is one character that ends the word.
  EXPECT_EQ(Serve("^caf\xE9 teh\n", speller, {.Encoding = PipeEncoding::Utf8}),
            kBanner + "# caf 1\n& teh 2 6: the, ten\n\n");
  // Forced Windows-1252: valid UTF-8 bytes are read one character each.
  EXPECT_EQ(Serve("^d\xC3\xA9j\xC3\xA0x\n", speller, {.Encoding = PipeEncoding::Cp1252}),
            kBanner + "# d\xC3 1\n# j\xC3 4\n*\n\n");
}

TEST(Pipe, TexFromTheStartWithTheOption) {
  FakeSpeller speller;
  PipeOptions options;
  options.Tex = true;
  EXPECT_EQ(Serve("^\\label{qzx}the\n-\n^\\label{the}\n", speller, options),
            kBanner + "*\n\n# label 2\n*\n\n");
}

TEST(Pipe, ShortWordsKnownWithMinimumLength) {
  FakeSpeller speller;
  EXPECT_EQ(Serve("^teh cafes\n", speller, {.KnownUpToLength = 3}), kBanner + "*\n# cafes 5\n\n");
}

TEST(Pipe, GarbageAndHugeLinesAreEachAnswered) {
  FakeSpeller speller;
  std::string garbage;
  for (int i = 0; i < 4096; ++i) garbage += static_cast<char>((i * 7919) % 256);
  std::erase(garbage, '\n');
  std::string huge(std::size_t{5} << 20, '7');
  std::istringstream in("^" + garbage + "\n" + huge + " teh\n^qzx\n");
  std::ostringstream out;
  ServePipe(in, out, speller, {});
  std::string answer = out.str();
  std::string tail = "\n\n& teh 2 5242881: the, ten\n\n# qzx 1\n\n";
  ASSERT_GT(answer.size(), tail.size());
  EXPECT_EQ(answer.substr(answer.size() - tail.size()), tail);
}

// Accepts a fixed number of bytes, then fails every write, as a closed pipe does.
class ClosingBuffer : public std::streambuf {
 public:
  explicit ClosingBuffer(size_t room) : room_(room) {}

 protected:
  int_type overflow(int_type c) override {
    if (room_ == 0) return traits_type::eof();
    --room_;
    return c;
  }

 private:
  size_t room_;
};

TEST(Pipe, StopsWhenTheClientGoesAway) {
  FakeSpeller speller;
  std::string input;
  for (int i = 0; i < 1000; ++i) input += "^teh\n";
  std::istringstream in(input);
  ClosingBuffer buffer(kBanner.size() + 40);
  std::ostream out(&buffer);
  ServePipe(in, out, speller, {});
  EXPECT_NE(in.peek(), EOF);
}

TEST(List, PrintsUnknownWordsOnlyAndTakesNoCommands) {
  FakeSpeller speller;
  std::istringstream in("the teh Qzx\n*cat d\xE9j\xE0x\n@zz\n^d\xC3\xA9j\xC3\xA0x\r\n");
  std::ostringstream out;
  ListUnknownWords(in, out, speller, {});
  EXPECT_EQ(out.str(), "teh\nQzx\nd\xE9j\xE0x\nzz\nd\xC3\nj\xC3\n");
  EXPECT_TRUE(speller.added.empty());
}

}  // namespace
