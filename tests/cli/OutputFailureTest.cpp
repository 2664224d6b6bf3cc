// Output that cannot be written (a full device, a reader gone) ends every command with exit
// status 2 and one line saying so, never with a success.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "LxmRunner.h"

using namespace lexmoor;

namespace {

class OutputFailure : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteBytes(dir_ / "words.txt", "cat\ndog\nwell\nknown\n");
    ASSERT_EQ(RunLxm(dir_, "dict build -o " + Main() + " " + Quote(dir_ / "words.txt")).status, 0);
    ASSERT_EQ(RunLxm(dir_, "user add " + User() + " zebra").status, 0);
  }
  std::string Main() const { return Quote(dir_ / "MAIN.DCT"); }
  std::string User() const { return Quote(dir_ / "CUSTOM.DCT"); }
  std::string Dicts() const { return " --main " + Main() + " --user " + User(); }
  std::string PipeDicts() const { return " -d " + Main() + " -p " + User(); }
  TempDir dir_{"output"};
};

void ExpectOneLineFailure(const LxmResult& r, const std::string& what) {
  EXPECT_EQ(r.status, 2) << what;
  EXPECT_NE(r.err.find("cannot write the output"), std::string::npos) << what << ": " << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << what << ": " << r.err;
}

TEST_F(OutputFailure, EveryCommandFailsOnAFullDevice) {
  struct Case {
    std::string args, input;
  } cases[] = {
      {"check" + Dicts(), "dgo cat\n"},
      {"check --list" + Dicts(), "dgo cat\n"},
      {"dict words " + Main(), ""},
      {"dict words " + User(), ""},
      {"dict info " + Main(), ""},
      {"dict build -o " + Quote(dir_ / "OTHER.DCT") + " " + Quote(dir_ / "words.txt"), ""},
      {"user list " + User(), ""},
      {"suggest" + Dicts() + " dgo", ""},
      {"suggest" + Dicts() + " -", "dgo\n"},
      {"phonemes phone", ""},
      {"soundkey recieve", ""},
      {"similarity SEPARATE SEPERATE", ""},
      {"-a" + PipeDicts(), "dgo\n"},
      {"-l" + PipeDicts(), "dgo\n"},
      {"-v", ""},
      {"--help", ""},
      {"dict words --help", ""},
  };
  for (const Case& c : cases)
    ExpectOneLineFailure(RunLxm(dir_, c.args, c.input, "/dev/full"), c.args);
}

// Runs lxm with standard output a pipe: the test reads `keep` bytes, then closes its end.
// The exit status, or -1 when lxm had not ended a minute later (it is then killed).
int RunAndCloseReader(const TempDir& dir, const std::string& args, const std::string& input,
                      size_t keep, std::string& err) {
  WriteBytes(dir / "stdin", input);
  int out[2];
  if (pipe(out) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    std::string cmd = LxmEnvironment(dir) + " exec " + Quote(LXM_PATH) + " " + args + " <" +
                      Quote(dir / "stdin") + " 2>" + Quote(dir / "stderr");
    execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  char c;
  for (size_t got = 0; got < keep && read(out[0], &c, 1) == 1;) ++got;
  close(out[0]);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  int raw = 0;
  while (waitpid(pid, &raw, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &raw, 0);
      return -1;
    }
    usleep(10'000);
  }
  err = ReadBytes(dir / "stderr");
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// A long line of unknown words takes hours of suggestions; once the client has read the
// banner and gone, that work is for nobody.
TEST_F(OutputFailure, PipeStopsWhenItsReaderHasGone) {
  std::string line;
  while (line.size() < 10'000'000) line += "qzxkjw wkqzjx ";
  std::string err;
  EXPECT_EQ(RunAndCloseReader(dir_, "-a" + PipeDicts(), line + "\n", 1, err), 2);
  ExpectOneLineFailure(LxmResult{2, "", err}, "-a");
  EXPECT_NE(err.find("Broken pipe"), std::string::npos) << err;
}

TEST_F(OutputFailure, SuggestFilterStopsWhenItsReaderHasGone) {
  std::string words;
  for (int i = 0; i < 100'000; ++i) words += "dgo\n";
  std::string err;
  EXPECT_EQ(RunAndCloseReader(dir_, "suggest" + Dicts() + " -", words, 4, err), 2);
  ExpectOneLineFailure(LxmResult{2, "", err}, "suggest -");
}

}  // namespace
