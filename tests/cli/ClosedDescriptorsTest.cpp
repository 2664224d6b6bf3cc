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

class ClosedDescriptors : public ::testing::Test {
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

  // What the files a run may change hold afterwards: the user dictionary, the checked text,
  // a built dictionary.
  std::vector<std::string> RunOnFreshFiles(const std::string& args, const LxmRun& run,
                                           LxmResult& result) {
    WriteBytes(dir_ / "USER.DCT", userBytes_);
    WriteBytes(dir_ / "text.txt", "The cat dgo\n");
    std::filesystem::remove(dir_ / "BUILT.DCT");
    result = RunLxmAs(dir_, args, run);
    return {ReadBytes(dir_ / "USER.DCT"), ReadBytes(dir_ / "text.txt"),
            ReadBytes(dir_ / "BUILT.DCT")};
  }

  TempDir dir_{"descriptors"};
  std::string userBytes_;
};

TEST_F(ClosedDescriptors, NoCommandWritesIntoItsFiles) {
  const std::string main = Quote(dir_ / "MAIN.DCT"), user = Quote(dir_ / "USER.DCT"),
                    text = Quote(dir_ / "text.txt"), dicts = "--main " + main + " --user " + user;
  struct Case {
    std::string args, input;
  } cases[] = {
      {"check " + dicts + " " + text, ""},
      {"check " + dicts + " -", "cat dgo\n"},
      {"check --fix " + dicts + " " + text, ""},
      {"check " + dicts + " --words " + Quote(dir_ / "words.txt") + " " + text, ""},
      {"dict words " + user, ""},
      {"dict info " + user, ""},
      {"dict info " + main, ""},
      {"dict list", ""},
      {"dict build -o " + Quote(dir_ / "BUILT.DCT") + " " + Quote(dir_ / "words.txt"), ""},
      {"user add " + user + " qqnewword", ""},
      {"user add " + user + " 'not a word'", ""},  // refused: its message goes to stderr
      {"user list " + user, ""},
      {"user reset " + user, ""},
      // {"user repair " + user, ""}, once it exists: every command has its row here.
      {"suggest " + dicts + " dgo", ""},
      {"suggest " + dicts + " -", "dgo\n"},
      {"phonemes cat", ""},
      {"soundkey cat", ""},
      {"similarity cat cot", ""},
      {"-a -d " + main + " -p " + user, "^dgo cat\n*qqpiped\n#\n"},
      {"lsp " + dicts, LspSession("file://" + dir_ / "text.txt")},
      {"-c -d " + main + " -p " + user + " " + text, ""},  // no terminal here: it stops
      {"--help", ""},
  };
  for (const Case& c : cases) {
    for (int closed = 0; closed < 3; ++closed) {
      SCOPED_TRACE(c.args + " with descriptor " + std::to_string(closed) + " closed");
      // The run to compare with: the same, but with the descriptor open on an empty input or
      // a file nobody reads.
      LxmResult open, shut;
      std::vector<std::string> expected =
          RunOnFreshFiles(c.args, {closed == 0 ? "" : c.input, "", -1, 20}, open);
      std::vector<std::string> got = RunOnFreshFiles(c.args, {c.input, "", closed, 20}, shut);
      EXPECT_EQ(got, expected);
      EXPECT_EQ(shut.status, open.status);
      EXPECT_EQ(closed == 1 ? "" : shut.out, closed == 1 ? "" : open.out);
      EXPECT_EQ(closed == 2 ? "" : shut.err, closed == 2 ? "" : open.err);
    }
  }
}

}  // namespace
