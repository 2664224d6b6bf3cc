// The inline controls of InlineControlCases.h through lxm check (the language server runs the
// same table in LspTest).
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "InlineControlCases.h"
#include "LxmRunner.h"

using namespace lexmoor;

namespace {

std::string BuildMain(const TempDir& dir) {
  std::string words;
  for (const std::string& w : kInlineControlWords) words += w + "\n";
  WriteBytes(dir / "words.txt", words);
  const std::string main = dir / "MAIN.DCT";
  EXPECT_EQ(RunLxm(dir, "dict build -o " + Quote(main) + " " + Quote(dir / "words.txt")).status, 0);
  return main;
}

TEST(InlineControls, Check) {
  TempDir dir("controls");
  const std::string main = BuildMain(dir);
  for (size_t i = 0; i < kInlineControlCases.size(); ++i) {
    const InlineControlCase& row = kInlineControlCases[i];
    SCOPED_TRACE(row.Name);
    const std::string folder = dir / ("row" + std::to_string(i));
    std::filesystem::create_directories(folder);
    const std::string file = folder + "/" + row.FileName;
    WriteBytes(file, row.Text);
    LxmResult r = RunLxm(dir, "check --format json --mode text --main " + Quote(main) + " --user " +
                                  Quote(dir / "CUSTOM.DCT") + " " + Quote(file));
    ASSERT_LE(r.status, 1) << r.err;
    std::vector<std::string> found;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) {
      nlohmann::json f = nlohmann::json::parse(line);
      found.push_back(std::to_string(f["line"].get<int>()) + ":" + f["word"].get<std::string>());
    }
    EXPECT_EQ(found, row.Reported);
  }
}

// Text is read in blocks of a megabyte when it is longer: the words an ignore control names
// hold in every block, before it and after, the next-line control and a disabled stretch
// across a block's end, as when the text was read whole; from a file and from standard input
// (spooled to be read twice).
TEST(InlineControls, TextLargerThanABlock) {
  constexpr size_t kBlock = size_t{1} << 20;
  std::string text = "lexmoor: ignore zqign\n", expected;
  long line = 1;
  auto add = [&](const std::string& l) { text += l, ++line; };
  auto fill = [&](size_t to, const std::string& l) {
    while (text.size() + l.size() <= to) add(l);
  };
  const std::string prose = "here and there zqign zqlate\n";
  // The next-line control ends the first block exactly.
  const std::string next = "lexmoor-disable-next-line\n";
  fill(kBlock - next.size() - prose.size(), prose);
  add(std::string(kBlock - next.size() - text.size() - 1, ' ') + "\n");
  add(next);
  add("zqnext\n");
  add("zqshown\n");
  expected += ":" + std::to_string(line) + ":1: zqshown\n";
  fill(kBlock * 3 / 2, prose);
  add("lexmoor-disable\n");
  fill(kBlock * 5 / 2, "zqoff and zqign\n");
  add("lexmoor-enable\n");
  add("zqafter\n");
  expected += ":" + std::to_string(line) + ":1: zqafter\n";
  fill(kBlock * 3, prose);
  add("one lexmoor: ignore zqlate\n");

  TempDir dir("bigcontrols");
  const std::string main = BuildMain(dir);
  const std::string file = dir / "big.txt";
  WriteBytes(file, text);
  auto check = [&](const std::string& args, const std::string& input = "") {
    LxmResult r = RunLxm(
        dir, "check --main " + Quote(main) + " --user " + Quote(dir / "CUSTOM.DCT") + " " + args,
        input);
    EXPECT_EQ(r.status, 1) << r.err;
    return r.out;
  };
  auto lines = [](const std::string& name, const std::string& found) {
    std::string out;
    for (size_t at = 0, end; (end = found.find('\n', at)) != std::string::npos; at = end + 1)
      out += name + found.substr(at, end + 1 - at);
    return out;
  };
  // Not EXPECT_EQ: a wrong reading reports many thousands of lines.
  auto same = [](const std::string& out, const std::string& want) {
    return out == want ? ::testing::AssertionSuccess()
                       : ::testing::AssertionFailure() << out.substr(0, 400);
  };
  EXPECT_TRUE(same(check(Quote(file)), lines(file, expected)));
  EXPECT_TRUE(same(check("-", text), lines("-", expected)));
}

}  // namespace
