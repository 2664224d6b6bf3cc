// lxm check on documents and trees, as CI runs it: the real binary over small fixtures.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "LxmRunner.h"

using namespace lexmoor;
namespace fs = std::filesystem;

namespace {

class CheckDocuments : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteBytes(dir_ / "words.txt", "the\ncat\ndog\nsat\non\nmat\nreceive\nweird\nweir\n");
    ASSERT_EQ(
        Run("dict build -o " + Quote(dir_ / "MAIN.DCT") + " " + Quote(dir_ / "words.txt")).status,
        0);
    fs::create_directories(dir_ / "tree");
  }
  LxmResult Run(const std::string& args, const std::string& input = "") {
    return RunLxm(dir_, args, input);
  }
  LxmResult Check(const std::string& args, const std::string& input = "") {
    return Run("check --main " + Quote(dir_ / "MAIN.DCT") + " --user " + Quote(dir_ / "U.DCT") +
                   " " + args,
               input);
  }
  // Runs a command in the tree folder; true when it exits 0.
  bool InTree(const std::string& command) {
    return std::system(
               ("cd " + Quote(dir_ / "tree") + " && " + command + " >/dev/null 2>&1").c_str()) == 0;
  }
  TempDir dir_{"checkdocs"};
};

TEST_F(CheckDocuments, NeverCreatesTheUserDictionary) {
  EXPECT_EQ(Check("", "the cat\n").status, 0);
  EXPECT_FALSE(fs::exists(dir_ / "U.DCT"));
  EXPECT_FALSE(fs::exists(dir_ / "data"));
}

TEST_F(CheckDocuments, MarkdownByNameAndMode) {
  std::string md = "# The cat\n\n```\nkode\n```\nThe `kode` [sat](http://x.org/mat) dgo\n";
  WriteBytes(dir_ / "tree/a.md", md);
  WriteBytes(dir_ / "tree/a.txt", md);
  std::string a = Quote(dir_ / "tree/a.md");
  LxmResult r = Check(a);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, dir_ / "tree/a.md" + ":6:36: dgo\n");
  // Without a name that tells, text: the URL skipped; every word in plain; with --mode, Markdown.
  EXPECT_EQ(Check("--list " + Quote(dir_ / "tree/a.txt")).out, "kode\nkode\ndgo\n");
  EXPECT_EQ(Check("--list --mode plain", md).out, "kode\nkode\nhttp\norg\ndgo\n");
  EXPECT_EQ(Check("--list --mode markdown", md).out, "dgo\n");
  EXPECT_EQ(Check("--list --mode commit", "The dgo\n# kode\n").out, "dgo\n");
  EXPECT_EQ(Check("--mode html", "").status, 2);
}

TEST_F(CheckDocuments, WordListsGivenAndFoundUpToTheRepository) {
  WriteBytes(dir_ / "list.txt", "# accepted\nlexmoor\nGitHub\n");
  std::string text = "lexmoor Lexmoor GitHub Github\n";
  EXPECT_EQ(Check("--list --words " + Quote(dir_ / "list.txt"), text).out, "Github\n");
  EXPECT_EQ(Check("--words " + Quote(dir_ / "none.txt"), text).status, 2);

  // Project lists: beside the file and above it, up to the folder that holds .git.
  fs::create_directories(dir_ / "tree/.git");
  fs::create_directories(dir_ / "tree/doc/deep");
  WriteBytes(dir_ / ".lexmoor-words", "outside\n");
  WriteBytes(dir_ / "tree/.lexmoor-words", "rootword\n");
  WriteBytes(dir_ / "tree/doc/.lexmoor-words", "docword\n");
  WriteBytes(dir_ / "tree/doc/deep/x.txt", "rootword docword outside\n");
  WriteBytes(dir_ / "tree/y.txt", "rootword docword\n");
  LxmResult r =
      Check("--list " + Quote(dir_ / "tree/doc/deep/x.txt") + " " + Quote(dir_ / "tree/y.txt"));
  EXPECT_EQ(r.out, "outside\ndocword\n");
  r = Check("--list --no-project-words " + Quote(dir_ / "tree/y.txt"));
  EXPECT_EQ(r.out, "rootword\ndocword\n");
}

TEST_F(CheckDocuments, FoldersAreWalkedAsGitSeesThem) {
  if (!InTree("git --version")) GTEST_SKIP() << "git is not installed";
  ASSERT_TRUE(InTree("git init -q ."));
  fs::create_directories(dir_ / "tree/doc");
  fs::create_directories(dir_ / "tree/vendor");
  WriteBytes(dir_ / "tree/.gitignore", "*.log\nbuild/\n");
  WriteBytes(dir_ / "tree/a.txt", "aaword\n");
  WriteBytes(dir_ / "tree/doc/b.md", "bbword\n");
  WriteBytes(dir_ / "tree/vendor/c.txt", "ccword\n");
  WriteBytes(dir_ / "tree/skip.log", "logword\n");
  fs::create_directories(dir_ / "tree/build");
  WriteBytes(dir_ / "tree/build/out.txt", "buildword\n");
  WriteBytes(dir_ / "tree/bin.dat", std::string("bin\0ary", 7));
  std::string tree = Quote(dir_ / "tree");
  struct Case {
    std::string options;
    std::string words;
  } cases[] = {
      // .gitignore's words first: build/ is a path, skipped as any file's text
      {"", "log\naaword\nbbword\nccword\n"},
      {"--include '*.md'", "bbword\n"},
      {"--exclude vendor --exclude '*.txt'", "log\nbbword\n"},
      {"--exclude 'doc/*'", "log\naaword\nccword\n"},
  };
  for (const Case& c : cases) {
    LxmResult r = Check("--list --no-project-words " + c.options + " " + tree);
    EXPECT_EQ(r.out, c.words) << c.options;
    EXPECT_EQ(r.status, 1) << c.options;
  }
  LxmResult r = Check(tree);
  EXPECT_NE(r.err.find("bin.dat: skipped: binary file"), std::string::npos) << r.err;
  EXPECT_NE(r.out.find(dir_ / "tree/doc/b.md:1:1: bbword\n"), std::string::npos) << r.out;
  // Outside a work tree every file is taken, .git folders aside.
  fs::remove_all(dir_ / "tree/.git");
  r = Check("--list --no-project-words " + tree);
  EXPECT_EQ(r.out, "log\naaword\nbuildword\nbbword\nlogword\nccword\n");
}

TEST_F(CheckDocuments, OutputStyles) {
  WriteBytes(dir_ / "tree/f,1:%.txt", "The cta sat\non the mat reciev\n");
  std::string file = dir_ / "tree/f,1:%.txt";
  struct Case {
    const char* style;
    std::string out;
  } cases[] = {
      {"plain", file + ":1:5: cta\n" + file + ":2:12: reciev\n"},
      {"list", "cta\nreciev\n"},
      {"suggest", file + ":1:5: cta ==> cat\n" + file + ":2:12: reciev ==> receive\n"},
  };
  for (const Case& c : cases) {
    LxmResult r = Check(std::string("--format ") + c.style + " " + Quote(file));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, c.out) << c.style;
  }

  LxmResult r = Check("--format github " + Quote(file));
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')),
            "::warning file=" + dir_ / "tree/f%2C1%3A%25.txt" +
                ",line=1,col=5,title=lxm check::Unknown word \"cta\", did you mean \"cat\"?");

  r = Check("--format json " + Quote(file));
  std::vector<nlohmann::json> lines;
  for (size_t at = 0; at < r.out.size(); at = r.out.find('\n', at) + 1)
    lines.push_back(nlohmann::json::parse(r.out.substr(at, r.out.find('\n', at) - at)));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1]["file"], file);
  EXPECT_EQ(lines[1]["line"], 2);
  EXPECT_EQ(lines[1]["column"], 12);
  EXPECT_EQ(lines[1]["word"], "reciev");
  EXPECT_EQ(lines[1]["suggestions"][0], "receive");

  r = Check("--summary " + Quote(file), "");
  EXPECT_NE(r.err.find("      2 " + file + "\n"), std::string::npos) << r.err;
  EXPECT_EQ(Check("--format xml", "").status, 2);
}

TEST_F(CheckDocuments, FixRewritesClearCorrectionsOnly) {
  std::string file = dir_ / "tree/fix.txt";
  WriteBytes(file, "The cat recieve the dgo\nxyzzy\n");
  chmod(file.c_str(), 0640);
  fs::create_symlink("fix.txt", dir_ / "tree/link.txt");
  LxmResult r = Check("--fix " + Quote(dir_ / "tree/link.txt"));
  EXPECT_EQ(r.status, 1);  // xyzzy has no correction and stays reported
  EXPECT_EQ(ReadBytes(file), "The cat receive the dog\nxyzzy\n");
  EXPECT_NE(r.err.find("link.txt:1:9: fixed recieve ==> receive"), std::string::npos) << r.err;
  EXPECT_EQ(r.out, dir_ / "tree/link.txt" + ":2:1: xyzzy\n");
  EXPECT_TRUE(fs::is_symlink(dir_ / "tree/link.txt"));
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  size_t entries = static_cast<size_t>(
      std::distance(fs::directory_iterator(dir_ / "tree"), fs::directory_iterator()));
  EXPECT_EQ(entries, 2u);  // no temporary file left beside it

  // Standard input cannot be rewritten: its words are reported and the run fails.
  r = Check("--fix", "recieve\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "-:1:1: recieve\n");
}

// Only a slip is fixed: a word written once, in prose, in lower case or after a sentence's
// end; terms written again, names, words at a line's start, identifiers, code and link
// targets stay. --dry-run shows the
// same as a diff and changes nothing.
TEST_F(CheckDocuments, FixChangesOnlyPlainSlips) {
  WriteBytes(dir_ / "slips.txt",
             "the\ncat\nwill\nreceive\ntheir\nstruts\nand\nsat\nin\ncode\nby\nsee\nmat\na\n"
             "weird\ndog\non\nwhich\ntokyo\n");
  ASSERT_EQ(
      Run("dict build -o " + Quote(dir_ / "SLIPS.DCT") + " " + Quote(dir_ / "slips.txt")).status,
      0);
  std::string file = dir_ / "tree/a.md";
  std::string text =
      "# Mats\n\n"
      "A cat sat. Teh cat will recieve thier struts: structs, structs and Tokio.\n"
      "The dog sat in `wich` code by mergeRecieve and dgo_mat.\n"
      "See [the mat](#wierd) and wierd.\n"
      "A weird dgo sat on the mat.\n";
  WriteBytes(file, text);
  std::string check =
      "check --main " + Quote(dir_ / "SLIPS.DCT") + " --user " + Quote(dir_ / "U.DCT") + " --fix ";
  LxmResult r = Run(check + "--dry-run " + Quote(file));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "--- " + file + "\n+++ " + file +
                       "\n@@ -1,6 +1,6 @@\n"
                       " # Mats\n \n"
                       "-A cat sat. Teh cat will recieve thier struts: structs, structs and Tokio.\n"
                       "+A cat sat. The cat will receive their struts: structs, structs and Tokio.\n"
                       " The dog sat in `wich` code by mergeRecieve and dgo_mat.\n"
                       " See [the mat](#wierd) and wierd.\n"
                       "-A weird dgo sat on the mat.\n"
                       "+A weird dog sat on the mat.\n");
  EXPECT_EQ(ReadBytes(file), text);

  r = Run(check + Quote(file));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(ReadBytes(file),
            "# Mats\n\n"
            "A cat sat. The cat will receive their struts: structs, structs and Tokio.\n"
            "The dog sat in `wich` code by mergeRecieve and dgo_mat.\n"
            "See [the mat](#wierd) and wierd.\n"
            "A weird dog sat on the mat.\n");
  EXPECT_EQ(Run(check.substr(0, check.size() - 6) + "--dry-run " + Quote(file)).status, 2);
}

// GitHub annotations are raised at the level asked for.
TEST_F(CheckDocuments, GithubSeverity) {
  for (auto [level, command] : {std::pair{"", "::warning "},
                                {"--severity error ", "::error "},
                                {"--severity information ", "::notice "}}) {
    LxmResult r = Check(std::string("--format github ") + level, "dgo\n");
    EXPECT_EQ(r.out.rfind(command, 0), 0u) << level << r.out;
  }
  EXPECT_EQ(Check("--severity fatal", "").status, 2);
}

// A read failing in the middle of a file of several blocks: the findings of everything read
// before come out in order, the error after them, the summary counting them; with --fix too,
// which holds the findings of a file until its end.
TEST_F(CheckDocuments, ReadErrorFollowsTheFindingsReadBeforeIt) {
  // Not UTF-8, so that telling its encoding reads only the start of the file.
  std::string file = dir_ / "big.txt", text = "the cat caf\xe9\n";
  for (size_t k = 1; text.size() < (size_t{3} << 20); ++k) {
    text += "the cat zq";
    for (size_t n = k; n; n /= 26) text += static_cast<char>('a' + n % 26);
    text += "\n";
  }
  WriteBytes(file, text);
  // Past two blocks of a megabyte, within a word: "the cat zq" and a letter.
  size_t fault = text.find('\n', size_t{5} << 19) + 12;
  std::string_view read = std::string_view(text).substr(0, fault);
  std::string findings = file + ":1:9: caf\xc3\xa9\n";
  size_t shown = 1;
  for (size_t start = read.find('\n') + 1, line = 2; start < read.size(); ++line, ++shown) {
    size_t end = std::min(read.find('\n', start), read.size());
    findings += file + ":" + std::to_string(line) + ":9: ";
    findings.append(read.substr(start + 8, end - start - 8)) += "\n";
    start = end + 1;
  }
  char count[16];
  std::snprintf(count, sizeof count, "%7zu ", shown);
  std::string expected = findings + "lxm: " + file + ": cannot read: Input/output error\n" + count +
                         file + "\n" + count + "unknown words in 1 files\n";
  std::string shim = "ASAN_OPTIONS=verify_asan_link_order=0 LD_PRELOAD=" + Quote(READ_FAULT_SHIM) +
                     " LXM_TEST_READ_FAULT_AT=" + std::to_string(fault);
  for (const char* options : {"--summary", "--fix --summary"}) {
    std::string cmd = LxmEnvironment(dir_) + " " + shim + " " + Quote(LXM_PATH) + " check --main " +
                      Quote(dir_ / "MAIN.DCT") + " --user " + Quote(dir_ / "U.DCT") + " " +
                      options + " " + Quote(file) + " >" + Quote(dir_ / "merged") + " 2>&1";
    int raw = std::system(cmd.c_str());
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 2) << options;
    std::string merged = ReadBytes(dir_ / "merged");
    // Not EXPECT_EQ: a diff of megabytes takes too long to print.
    EXPECT_TRUE(merged == expected)
        << options << ", the end:\n"
        << merged.substr(merged.size() - std::min<size_t>(merged.size(), 300));
  }
  EXPECT_EQ(ReadBytes(file), text);
}

}  // namespace

// Many files are checked over the CPUs, yet everything comes out as one thread writes it:
// the reports in file order, the notes on standard error between them, the exit status.
TEST_F(CheckDocuments, ManyFilesReportAsOneThreadDoes) {
  if (std::system("taskset -c 0 true 2>/dev/null") != 0) GTEST_SKIP() << "no taskset";
  for (const char* copy : {"one", "all"}) {
    fs::path tree = dir_ / (std::string("tree/") + copy);
    fs::create_directories(tree);
    for (int k = 0; k < 300; ++k) {
      // The first files are the largest, so that later ones finish first, and large enough
      // to be worth more than one worker.
      std::string text;
      if (k < 5)
        for (int line = 0; line < 60000; ++line) text += "the cat sat on the mat\n";
      for (int line = 0; line < 1 + k % 7; ++line)
        text += "The cta sat on the mat " + std::to_string(k) + "x wierd dgo zq" +
                std::to_string(line % 3) + "\n";
      char name[32];
      std::snprintf(name, sizeof name, "f%03d.%s", k, k % 3 ? "txt" : "md");
      WriteBytes(tree / name, text);
    }
    WriteBytes(tree / "f100.bin", std::string("cta\0dgo", 7));
    fs::create_directory(tree / "sub");
    fs::create_directory(tree / "sub/.lexmoor-words");  // unreadable as a list
    WriteBytes(tree / "sub/f.txt", "zq dgo\n");
  }
  for (const char* options : {"--mode text", "--format suggest --summary", "--fix"}) {
    std::string outputs[2];
    int status[2];
    for (int run = 0; run < 2; ++run) {
      std::string copy = run ? "all" : "one";
      std::string tree = dir_ / ("tree/" + copy);
      std::string cmd = LxmEnvironment(dir_) + (run ? " " : " taskset -c 0 ") + Quote(LXM_PATH) +
                        " check --main " + Quote(dir_ / "MAIN.DCT") + " --user " +
                        Quote(dir_ / "U.DCT") + " " + options + " " + Quote(tree) + " " +
                        Quote(tree + "/missing.txt") + " >" + Quote(dir_ / "merged") + " 2>&1";
      int raw = std::system(cmd.c_str());
      status[run] = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
      outputs[run] = ReadBytes(dir_ / "merged");
      // The two trees' names made one.
      std::string name = "/tree/" + copy + "/", shown;
      size_t from = 0;
      for (size_t at; (at = outputs[run].find(name, from)) != std::string::npos;)
        shown.append(outputs[run], from, at - from) += "/tree/X/", from = at + name.size();
      outputs[run] = shown + outputs[run].substr(from);
    }
    EXPECT_EQ(status[0], 2) << options;  // the missing file, the unreadable list
    EXPECT_EQ(status[1], status[0]) << options;
    EXPECT_NE(outputs[0].find("skipped: binary file"), std::string::npos) << options;
    EXPECT_EQ(outputs[1], outputs[0]) << options;
  }
  for (int k : {0, 7, 299}) {
    char name[32];
    std::snprintf(name, sizeof name, "f%03d.%s", k, k % 3 ? "txt" : "md");
    EXPECT_EQ(ReadBytes(dir_ / (std::string("tree/all/") + name)),
              ReadBytes(dir_ / (std::string("tree/one/") + name)))
        << name;
  }
}
