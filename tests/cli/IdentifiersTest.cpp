// How lxm check reads what is not plain prose: identifiers checked part by part, addresses and
// paths skipped by default, source files by their comments and strings. The real binary over
// a small dictionary.
#include <gtest/gtest.h>

#include <filesystem>

#include "LxmRunner.h"

using namespace lexmoor;
namespace fs = std::filesystem;

namespace {

// Each test runs the real binary in a temporary directory of its own, against a dictionary built
// there from words.txt, so a word counts as known only when that list holds it. Check adds the
// dictionary options to a command and Run starts it; the tests then compare the reported lines and
// the exit status with tables.
class Identifiers : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteBytes(dir_ / "words.txt",
               "merge\nprops\nhash\nmap\nxml\nhttp\nrequest\nphone\nget\nmax\ncount\nsee\nmail\n"
               "at\nor\nand\nthe\none\ncomment\nstring\njava\njavascript\ncaf\xc3\xa9\n");
    // A fatal failure here keeps the test body from running, so a dictionary that was not built
    // does not show up as many wrong reports.
    ASSERT_EQ(
        Run("dict build -o " + Quote(dir_ / "MAIN.DCT") + " " + Quote(dir_ / "words.txt")).status,
        0);
  }
  LxmResult Run(const std::string& args, const std::string& input = "") {
    return RunLxm(dir_, args, input);
  }
  // The fixture writes no U.DCT, so known words come from MAIN.DCT alone. The caller's arguments
  // go last; without a file among them the text is read from standard input.
  LxmResult Check(const std::string& args, const std::string& input = "") {
    return Run("check --no-project-words --main " + Quote(dir_ / "MAIN.DCT") + " --user " +
                   Quote(dir_ / "U.DCT") + " " + args,
               input);
  }
  TempDir dir_{"idents"};
};

TEST_F(Identifiers, PartsAreReportedWhereTheyStandAndAddressesAreSkipped) {
  // A report is NAME:LINE:COLUMN: WORD, with "-" for standard input and columns counted from 1. In
  // "see mergePorps" the known "see " and "merge" take 9 bytes, so Porps stands at 10.
  struct Case {
    const char* name;
    std::string options, input, reports;
  } cases[] = {
      {"parts all known", "", "mergeProps HashMap XMLHttpRequest\n", ""},
      {"the unknown part, at its column", "", "see mergePorps\n", "-:1:10: Porps\n"},
      {"capitals before a capitalised word", "", "XMLHtpRequest\n", "-:1:4: Htp\n"},
      {"two unknown parts", "", "mergPorps\n", "-:1:1: merg\n-:1:5: Porps\n"},
      {"one-letter parts left out", "", "iPhone getX\n", ""},
      {"shift key held too long: whole", "", "HAus\n", "-:1:1: HAus\n"},
      {"a dictionary word is not split", "", "JavaScript JavaScrpt\n", "-:1:16: Scrpt\n"},
      {"snake_case", "", "max_count max_cuont\n", "-:1:15: cuont\n"},
      {"byte column after a two-byte letter", "", "caf\xc3\xa9Mapz\n", "-:1:6: Mapz\n"},
      {"characters column", "--columns characters", "caf\xc3\xa9Mapz\n", "-:1:5: Mapz\n"},
      {"apostrophe in the last part", "", "getPhone's\n", ""},
      {"URL", "", "see https://exampel.org/fooo, or www.exampel.org\n", ""},
      {"e-mail address", "", "mail joe@exampel.com\n", ""},
      {"paths", "", "at /usr/lib/libfoo.so or ./fooo/barr or C:\\Fooo\\barr\n", ""},
      {"in Markdown too", "--mode markdown", "The `mergePorps` and mergePorps\n",
       "-:1:27: Porps\n"},
      {"plain keeps every word whole", "--mode plain",
       "see https://exampel.org mergePorps max_cuont\n",
       "-:1:5: https\n-:1:13: exampel\n-:1:21: org\n-:1:25: mergePorps\n-:1:40: cuont\n"},
  };
  for (const Case& c : cases) {
    LxmResult r = Check(c.options, c.input);
    EXPECT_EQ(r.out, c.reports) << c.name;
    // The exit status is part of the contract: 0 when nothing is reported, 1 when something is.
    EXPECT_EQ(r.status, c.reports.empty() ? 0 : 1) << c.name << ": " << r.err;
  }
}

// A comment and a string with a misspelling, in code whose names no dictionary holds.
TEST_F(Identifiers, SourceFilesAreChosenByExtension) {
  // The words are the output of --list, one a line in the order they stand in the text. Names such
  // as zzvar are in no dictionary, so they would appear here if code were read as prose.
  struct Case {
    const char* file;
    std::string text, words;
  } cases[] = {
      {"a.c", "int zzvar = 1; /* one commnet */\n", "commnet\n"},
      {"a.hpp", "zzvar(\"one strng\"); // the commnet\n", "strng\ncommnet\n"},
      {"a.py", "def zzfun(): # one commnet\n  return 'the strng'\n", "commnet\nstrng\n"},
      {"a.rs", "fn zzfun() {} // one commnet\n", "commnet\n"},
      {"a.go", "func zzfun() {} // one commnet\n", "commnet\n"},
      {"a.ts", "let zzvar = `one strng`; // mergePorps\n", "strng\nPorps\n"},
      {"a.sh", "zzcmd --zzopt # one commnet\n", "commnet\n"},
      {"a.lua", "local zzvar = 1 -- one commnet\n", "commnet\n"},
      {"x.cmake", "zzfun(ZZVAR) # one commnet\n", "commnet\n"},
      {"a.java", "class Zzcls {} // one commnet\n", "commnet\n"},
      {"a.txt", "int zzvar; // commnet\n", "int\nzzvar\ncommnet\n"},  // prose
      {"a.md", "`zzvar` one commnet\n", "commnet\n"},
      // Scripts without an extension, by their first line.
      {"run", "#!/bin/sh\nzzcmd --zzopt # one commnet\n", "commnet\n"},
      {"tool", "#!/usr/bin/env python3\nzzvar = 'the strng'\n", "strng\n"},
      {"other", "#!/usr/bin/zzshell\nzzcmd\n", "zzcmd\n"},  // prose
  };
  for (const Case& c : cases) {
    WriteBytes(dir_ / c.file, c.text);
    EXPECT_EQ(Check("--list " + Quote(dir_ / c.file)).out, c.words) << c.file;
  }
  // Standard input, and files whose name does not tell, as the mode says.
  EXPECT_EQ(Check("--list --mode source:python", "zzvar = 1 # commnet\n").out, "commnet\n");
  // The name has no extension and the text no "#!" line, so the mode given is what makes this a
  // shell script.
  WriteBytes(dir_ / "script", "zzvar = 1 # commnet\n");
  EXPECT_EQ(Check("--list --mode source:sh " + Quote(dir_ / "script")).out, "commnet\n");
  // The table above left "run" as a shell script; an explicit plain mode wins over its first line,
  // so even the interpreter's path is read as words.
  EXPECT_EQ(Check("--list --mode plain " + Quote(dir_ / "run")).out,
            "bin\nsh\nzzcmd\nzzopt\ncommnet\n");
  // A source mode without a language, or with an unknown one, is a usage error with its own
  // status, 2.
  for (const char* bad : {"source", "source:", "source:cobol"})
    EXPECT_EQ(Check(std::string("--mode ") + bad, "").status, 2) << bad;
}

}  // namespace
