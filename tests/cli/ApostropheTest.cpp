// The apostrophe and quote rules of ApostropheCases.h through lxm check, lxm -a and lxm -c,
// each run once over all the rows, one row a line.
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <sstream>

#include "ApostropheCases.h"
#include "LxmRunner.h"

using namespace lexmoor;

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Runs lxm with ARGS on a terminal of its own, typing KEYS once its screen is up; the exit
// status, -1 when it did not end in time (it is killed then).
int RunOnTerminal(const TempDir& dir, const std::vector<std::string>& args,
                  const std::string& keys) {
  winsize size{24, 80, 0, 0};
  int terminal = -1;
  pid_t pid = forkpty(&terminal, nullptr, nullptr, &size);
  if (pid < 0) return -1;
  if (pid == 0) {
    setenv("TERM", "xterm", 1);
    setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    std::vector<char*> argv{const_cast<char*>(LXM_PATH)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(LXM_PATH, argv.data());
    _exit(127);
  }
  // Keys typed before the screen is set up could be dropped with the terminal's old modes.
  std::string screen;
  bool typed = false;
  int status = 0;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    if (waitpid(pid, &status, WNOHANG) == pid) {
      close(terminal);
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    pollfd p{terminal, POLLIN, 0};
    char chunk[4096];
    if (poll(&p, 1, 20) > 0) {
      ssize_t n = read(terminal, chunk, sizeof chunk);
      if (n > 0) screen.append(chunk, static_cast<size_t>(n));
    }
    if (!typed && screen.find("save and quit") != std::string::npos) {
      typed = write(terminal, keys.data(), keys.size()) == static_cast<ssize_t>(keys.size());
    }
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  close(terminal);
  return -1;
}

class Apostrophes : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string words;
    for (const std::string& w : kApostropheWords) words += w + "\n";
    WriteBytes(dir_ / "words.txt", words);
    ASSERT_EQ(
        RunLxm(dir_, "dict build -o " + Quote(Main()) + " " + Quote(dir_ / "words.txt")).status, 0);
    for (const ApostropheCase& row : kApostropheCases) text_ += row.Text + "\n";
  }
  std::string Main() const { return dir_ / "MAIN.DCT"; }
  std::string User() const { return dir_ / "CUSTOM.DCT"; }
  std::string Dicts() const { return " --main " + Quote(Main()) + " --user " + Quote(User()); }

  TempDir dir_{"apostrophes"};
  std::string text_;  // every row, one a line
};

TEST_F(Apostrophes, Check) {
  LxmResult r = RunLxm(dir_, "check --format json --columns characters" + Dicts() + " -", text_);
  ASSERT_LE(r.status, 1) << r.err;
  std::vector<std::vector<ReportedWord>> found(kApostropheCases.size());
  std::vector<std::string> first(kApostropheCases.size());
  for (const std::string& line : Lines(r.out)) {
    nlohmann::json f = nlohmann::json::parse(line);
    size_t row = f["line"].get<size_t>() - 1;
    ASSERT_LT(row, found.size()) << line;
    if (found[row].empty() && !f["suggestions"].empty()) first[row] = f["suggestions"][0];
    found[row].push_back({f["column"].get<size_t>() - 1, f["word"]});
  }
  for (size_t i = 0; i < kApostropheCases.size(); ++i) {
    const ApostropheCase& row = kApostropheCases[i];
    SCOPED_TRACE(row.Name);
    EXPECT_EQ(Described(found[i]), Described(row.Reported));
    if (!row.Reported.empty() && !found[i].empty()) {
      EXPECT_EQ(ReplaceReported(row, first[i]), row.Fixed);
    }
  }

  // --fix changes a line into its fixed text or leaves it: a quote is never lost.
  WriteBytes(dir_ / "doc.txt", text_);
  r = RunLxm(dir_, "check --fix" + Dicts() + " " + Quote(dir_ / "doc.txt"));
  std::vector<std::string> fixed = Lines(ReadBytes(dir_ / "doc.txt"));
  ASSERT_EQ(fixed.size(), kApostropheCases.size()) << r.err;
  for (size_t i = 0; i < kApostropheCases.size(); ++i) {
    const ApostropheCase& row = kApostropheCases[i];
    SCOPED_TRACE(row.Name);
    if (fixed[i] != row.Text) {
      EXPECT_EQ(fixed[i], FixedText(row));
    }
  }
}

TEST_F(Apostrophes, Pipe) {
  std::string input;
  for (const ApostropheCase& row : kApostropheCases) input += "^" + row.Text + "\n";
  LxmResult r = RunLxm(dir_, "-a -d " + Quote(Main()) + " -p " + Quote(User()), input);
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> answers = Lines(r.out);
  ASSERT_FALSE(answers.empty());
  answers.erase(answers.begin());  // the banner
  size_t row = 0;
  std::vector<ReportedWord> found;
  std::string first;
  for (const std::string& a : answers) {
    ASSERT_LT(row, kApostropheCases.size()) << a;
    const ApostropheCase& c = kApostropheCases[row];
    if (a.empty()) {  // the line's answer ends
      SCOPED_TRACE(c.Name);
      EXPECT_EQ(Described(found), Described(c.Reported));
      if (!c.Reported.empty() && !found.empty()) {
        EXPECT_EQ(ReplaceReported(c, first), c.Fixed);
      }
      found.clear(), first.clear(), ++row;
      continue;
    }
    if (a == "*") continue;
    // "& WORD COUNT OFFSET: FIRST, ..." or "# WORD OFFSET"; offsets count the '^' too.
    std::istringstream fields(a);
    std::string kind, word, count;
    size_t offset = 0;
    fields >> kind >> word;
    if (kind == "&") fields >> count;
    fields >> offset;
    if (found.empty() && kind == "&") {
      fields.ignore(2);
      std::getline(fields, first, ',');
    }
    found.push_back({offset - 1, word});
  }
  EXPECT_EQ(row, kApostropheCases.size());
}

// The first word of each row takes its first suggestion (0), every other is added (I).
TEST_F(Apostrophes, Terminal) {
  WriteBytes(dir_ / "doc.txt", text_);
  std::string keys, added;
  for (const ApostropheCase& row : kApostropheCases)
    for (size_t i = 0; i < row.Reported.size(); ++i) {
      keys += i == 0 ? '0' : 'I';
      if (i > 0) added += row.Reported[i].Word + "\n";
    }
  ASSERT_EQ(RunOnTerminal(dir_, {"-x", "-d", Main(), "-p", User(), dir_ / "doc.txt"}, keys), 0);
  std::vector<std::string> fixed = Lines(ReadBytes(dir_ / "doc.txt"));
  ASSERT_EQ(fixed.size(), kApostropheCases.size());
  for (size_t i = 0; i < kApostropheCases.size(); ++i) {
    SCOPED_TRACE(kApostropheCases[i].Name);
    EXPECT_EQ(fixed[i], FixedText(kApostropheCases[i]));
  }
  // Added as the dictionaries spell them: in capitals, with '.
  std::string spelled;
  for (char c : added)
    spelled += c == '\n' ? c : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(RunLxm(dir_, "user list " + Quote(User())).out, spelled);
}

}  // namespace
