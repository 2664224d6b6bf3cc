#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <sstream>
#include <thread>

#include "LxmRunner.h"

using namespace lexmoor;

namespace {

std::string Word(int process, int i) {
  std::string w = process == 0 ? "alpha" : "omega";
  for (int k = i; k > 0; k /= 26) w += static_cast<char>('a' + k % 26);
  return w + "z";
}

TEST(UserConcurrency, TwoProcessesAddingLoseNoWord) {
  TempDir dir("concurrent");
  TempDir dir2("concurrent2");
  std::string user = Quote(dir / "CUSTOM.DCT");
  ASSERT_EQ(RunLxm(dir, "user reset " + user).status, 0);
  std::string args[2];
  std::set<std::string> expected;
  for (int p = 0; p < 2; ++p)
    for (int i = 0; i < 400; ++i) {
      args[p] += ' ';
      args[p] += Word(p, i);
      std::string upper = Word(p, i);
      for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      expected.insert(upper);
    }
  // The two runs write their output into different directories.
  int status[2];
  std::thread other([&] { status[1] = RunLxm(dir2, "user add " + user + args[1]).status; });
  status[0] = RunLxm(dir, "user add " + user + args[0]).status;
  other.join();
  EXPECT_EQ(status[0], 0);
  EXPECT_EQ(status[1], 0);

  LxmResult list = RunLxm(dir, "user list " + user);
  std::set<std::string> listed;
  std::istringstream lines(list.out);
  for (std::string w; std::getline(lines, w);) listed.insert(w);
  EXPECT_EQ(listed, expected);
  // The tree is whole: a depth-first walk gives every word exactly once, plus the A.
  LxmResult words = RunLxm(dir, "dict words " + user);
  EXPECT_EQ(std::count(words.out.begin(), words.out.end(), '\n'), 801);
}

}  // namespace
