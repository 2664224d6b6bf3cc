// Every command of lxm with descriptor 0, 1 or 2 closed when it starts: a file it opens must
// never take the closed number and receive what lxm prints there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LxmRunner.h"

using namespace lexmoor;

namespace {

std::string Framed(const std::string& body) {
  return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::string LspSession(const std::string& uri) {
  return Framed(R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{}})") +
         Framed(R"({"jsonrpc":"2.0","method":"initialized","params":{}})") +
         Framed(R"({"jsonrpc":"2.0","method":"textDocument/didOpen","params":{"textDocument":)"
                R"({"uri":")" +
                uri + R"(","languageId":"plaintext","version":1,"text":"cat dgo"}}})") +
         Framed(R"({"jsonrpc":"2.0","id":2,"method":"shutdown"})") +
         Framed(R"({"jsonrpc":"2.0","method":"exit"})");
}

// A command line with the fixture's files as {main}, {user}, {text}, {words}, {built}.
struct Command {
  const char* name;
  std::string args, input;
};

class ClosedDescriptors : public ::testing::TestWithParam<Command> {
 protected:
  void SetUp() override {
    WriteBytes(dir_ / "words.txt", "cat\ndog\nwell\nknown\n");
    ASSERT_EQ(
        RunLxm(dir_, "dict build -o " + Quote(dir_ / "MAIN.DCT") + " " + Quote(dir_ / "words.txt"))
            .status,
        0);
    // Enough words that what lxm prints, landing in the file, would show.
    std::string words;
    for (char a = 'a'; a <= 'z'; ++a)
      for (char b = 'a'; b <= 'l'; ++b) words += std::string(" qz") + a + b;
    ASSERT_EQ(RunLxm(dir_, "user add " + Quote(dir_ / "USER.DCT") + words).status, 0);
    userBytes_ = ReadBytes(dir_ / "USER.DCT");
  }

  std::string Expand(std::string text) const {
    const std::pair<std::string, std::string> names[] = {
        {"{main}", Quote(dir_ / "MAIN.DCT")},   {"{user}", Quote(dir_ / "USER.DCT")},
        {"{text}", Quote(dir_ / "text.txt")},   {"{words}", Quote(dir_ / "words.txt")},
        {"{built}", Quote(dir_ / "BUILT.DCT")}, {"{uri}", "file://" + dir_ / "text.txt"},
    };
    for (const auto& [name, value] : names)
      for (size_t at; (at = text.find(name)) != std::string::npos;)
        text.replace(at, name.size(), value);
    return text;
  }

  // What the files a run may change hold afterwards: the user dictionary, the checked text,
  // a built dictionary.
  std::vector<std::string> RunOnFreshFiles(const LxmRun& run, LxmResult& result) {
    WriteBytes(dir_ / "USER.DCT", userBytes_);
    WriteBytes(dir_ / "text.txt", "The cat dgo\n");
    std::filesystem::remove(dir_ / "BUILT.DCT");
    result = RunLxmAs(dir_, Expand(GetParam().args), run);
    return {ReadBytes(dir_ / "USER.DCT"), ReadBytes(dir_ / "text.txt"),
            ReadBytes(dir_ / "BUILT.DCT")};
  }

  TempDir dir_{"descriptors"};
  std::string userBytes_;
};

TEST_P(ClosedDescriptors, NothingLandsInItsFiles) {
  const std::string input = Expand(GetParam().input);
  for (int closed = 0; closed < 3; ++closed) {
    SCOPED_TRACE("descriptor " + std::to_string(closed) + " closed");
    // The run to compare with: the same, with the descriptor open on an empty input or a
    // file nobody reads.
    LxmResult open, shut;
    std::vector<std::string> expected =
        RunOnFreshFiles({closed == 0 ? "" : input, "", -1, 20}, open);
    std::vector<std::string> got = RunOnFreshFiles({input, "", closed, 20}, shut);
    EXPECT_EQ(got, expected);
    EXPECT_EQ(shut.status, open.status);
    EXPECT_EQ(closed == 1 ? "" : shut.out, closed == 1 ? "" : open.out);
    EXPECT_EQ(closed == 2 ? "" : shut.err, closed == 2 ? "" : open.err);
  }
}

// Every command of lxm has its row.
INSTANTIATE_TEST_SUITE_P(
    EveryCommand, ClosedDescriptors,
    ::testing::Values(
        Command{"check", "check --main {main} --user {user} {text}", ""},
        Command{"check_stdin", "check --main {main} --user {user} -", "cat dgo\n"},
        Command{"check_fix", "check --fix --main {main} --user {user} {text}", ""},
        Command{"check_words", "check --main {main} --user {user} --words {words} {text}", ""},
        Command{"dict_words", "dict words {user}", ""},
        Command{"dict_info_user", "dict info {user}", ""},
        Command{"dict_info_main", "dict info {main}", ""}, Command{"dict_list", "dict list", ""},
        Command{"dict_build", "dict build -o {built} {words}", ""},
        Command{"user_add", "user add {user} qqnewword", ""},
        // Refused: its message goes to standard error.
        Command{"user_add_refused", "user add {user} 'not a word'", ""},
        Command{"user_list", "user list {user}", ""},
        Command{"user_reset", "user reset {user}", ""},
        Command{"user_repair", "user repair {user} -o {built}", ""},
        Command{"suggest", "suggest --main {main} --user {user} dgo", ""},
        Command{"suggest_stdin", "suggest --main {main} --user {user} -", "dgo\n"},
        Command{"phonemes", "phonemes cat", ""}, Command{"soundkey", "soundkey cat", ""},
        Command{"similarity", "similarity cat cot", ""},
        Command{"pipe", "-a -d {main} -p {user}", "^dgo cat\n*qqpiped\n#\n"},
        Command{"lsp", "lsp --main {main} --user {user}", LspSession("{uri}")},
        // No terminal here: it stops before the first word.
        Command{"terminal_check", "-c -d {main} -p {user} {text}", ""},
        Command{"help", "--help", ""}),
    [](const ::testing::TestParamInfo<Command>& info) { return std::string(info.param.name); });

}  // namespace
