// What lxm check reports in Markdown, and where: every construct that holds no prose is passed
// over, and the prose around it is still checked. The language server reads Markdown through
// the same code.
#include <gtest/gtest.h>

#include <memory>

#include "LxmRunner.h"

using namespace lexmoor;

namespace {

// One row of the table: text goes to lxm on standard input, and reports must equal the whole
// output once the input name is stripped, so a missing, extra or reordered line fails the case. An
// empty reports also means exit status 0 is expected.
struct MarkdownCase {
  const char* name;
  const char* text;
  // Bytes, not characters: in the last case three 3-byte characters and a space come before the
  // first teh, which puts it at column 11.
  const char* reports;  // LINE:COLUMN: WORD lines, columns in bytes
};

// Known: the, cat, sat, on, a, mat, and. Every other word is reported where it is prose.
const MarkdownCase kCases[] = {
    {"heading id", "## Teh cat {#teh-cat}\n", "1:4: Teh\n"},
    {"setext heading with an id", "Teh cat {#teh}\n===\n", "1:1: Teh\n"},
    {"attributes after a link and an image",
     "A [cat](x.md){.teh #teh key=teh} sat ![mat](m.png){width=50% height=\"teh dgo\"} dgo\n",
     "1:80: dgo\n"},
    {"kramdown attribute lists", "{: .teh #teh}\nThe cat {:toc} sat {:.teh}\n", ""},
    {"pandoc unnumbered heading", "# Teh {-}\n\n# The {- .teh}\n", "1:3: Teh\n"},
    {"braces that hold no attributes stay prose",
     "The {teh} cat {#teh#dgo} sat {x=1 dgo} on {a mat}\n",
     "1:6: teh\n1:17: teh\n1:21: dgo\n1:35: dgo\n"},
    {"script block",
     "The cat\n\n<script setup lang=\"ts\">\nconst teh = dgo\n</script>\n\nThe dgo\n",
     "7:5: dgo\n"},
    {"style block with blank lines", "<STYLE>\n.teh { colr: red }\n\n.dgo {}\n</STYLE>\nteh\n",
     "6:1: teh\n"},
    {"script block in a list item", "- cat\n\n  <script>\n  teh()\n  </script>\n- dgo\n",
     "6:3: dgo\n"},
    {"script block never closed hides to its end", "<script>\nteh\n\ndgo\n", ""},
    {"prose after the end tag on its line", "<script>teh()</script> dgo\n", "1:24: dgo\n"},
    {"inline html: tags and attributes hidden, text kept",
     "The <b>teh</b> cat <span class=\"teh\">dgo</span>\n", "1:8: teh\n1:38: dgo\n"},
    {"html comment inline", "The cat <!-- teh --> dgo\n", "1:22: dgo\n"},
    {"html comment over lines in a paragraph", "The cat <!-- teh\nteh --> dgo\n", "2:9: dgo\n"},
    {"html comment block with blank lines", "<!--\nteh\n\nteh\n-->\nThe dgo\n", "6:5: dgo\n"},
    {"chinese, japanese and korean runs", "日本語 teh 中文、カタカナー 한국어 dgo\n",
     "1:11: teh\n1:50: dgo\n"},
};

// Builds one main dictionary for the whole suite and runs lxm once per case against it. The runs
// share one directory, where each overwrites the stdin, stdout and stderr files of the one before.
class MarkdownReports : public ::testing::TestWithParam<MarkdownCase> {
 protected:
  static void SetUpTestSuite() {
    dir_ = std::make_unique<TempDir>("mdreports");
    WriteBytes(*dir_ / "words.txt", "the\ncat\nsat\non\na\nmat\nand\n");
    // A fatal assertion can be used here because the function returns void.
    ASSERT_EQ(RunLxm(*dir_, "dict build -o " + Quote(*dir_ / "MAIN.DCT") + " " +
                                Quote(*dir_ / "words.txt"))
                  .status,
              0);
  }
  static void TearDownTestSuite() { dir_.reset(); }
  // Static because GoogleTest makes a new fixture object for each case, while the dictionary has
  // to outlast them all.
  static std::unique_ptr<TempDir> dir_;
};
std::unique_ptr<TempDir> MarkdownReports::dir_;

TEST_P(MarkdownReports, OnlyProseIsChecked) {
  LxmResult r = RunLxm(*dir_,
                       "check --mode markdown --main " + Quote(*dir_ / "MAIN.DCT") + " --user " +
                           Quote(*dir_ / "U.DCT"),
                       GetParam().text);
  std::string reports;  // without the "-:" that names standard input
  for (size_t at = 0; at < r.out.size();) {
    // One past the newline, so the copied piece keeps it, as the expected strings do. For "-:1:4:
    // Teh\n", at is 0 and end is 11, and the 9 bytes from offset 2 are "1:4: Teh\n".
    size_t end = r.out.find('\n', at) + 1;
    reports += r.out.substr(at + 2, end - at - 2);
    at = end;
  }
  // Standard error is printed on a mismatch, since a failed run may explain itself only there.
  EXPECT_EQ(reports, GetParam().reports) << r.err;
  // Catches a run that prints nothing because it failed: no reports must come with 0, any report
  // with 1.
  EXPECT_EQ(r.status, reports.empty() ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, MarkdownReports, ::testing::ValuesIn(kCases), [](const auto& info) {
  std::string n = info.param.name;
  // GoogleTest accepts only letters, digits and underscores in these names, and they must be
  // unique, so two case names must not differ in punctuation alone. "setext heading with an id"
  // becomes "setext_heading_with_an_id".
  for (char& c : n)
    if (!isalnum(static_cast<unsigned char>(c))) c = '_';
  return n;
});

}  // namespace
