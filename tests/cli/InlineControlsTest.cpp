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

TEST(InlineControls, Check) {
  TempDir dir("controls");
  std::string words;
  for (const std::string& w : kInlineControlWords) words += w + "\n";
  WriteBytes(dir / "words.txt", words);
  const std::string main = dir / "MAIN.DCT";
  ASSERT_EQ(RunLxm(dir, "dict build -o " + Quote(main) + " " + Quote(dir / "words.txt")).status, 0);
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

}  // namespace
