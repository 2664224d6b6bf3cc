#include "CheckOptions.h"

#include <cstdio>

#include "CliSupport.h"

namespace lexmoor {

namespace {

constexpr const char* kUsage =
    "Usage: lxm check [OPTION...] [FILE|FOLDER...]\n"
    "Checks the words of each FILE (standard input when none is given, or for \"-\") against\n"
    "the main and the user dictionary, and prints every word they do not hold as\n"
    "FILE:LINE:COLUMN: WORD. A FOLDER stands for the files under it: inside a git work tree\n"
    "those git does not ignore. Input is UTF-8, or Windows-1252 when it is not valid UTF-8;\n"
    "a file with a NUL byte near its start is skipped as binary. Many files are checked on\n"
    "several CPUs, their reports written in the order of the files.\n"
    "  --main DCT       main dictionary, a file or a name (english, british, en_GB; see\n"
    "                   lxm dict list) (default: the one the settings name, else the first\n"
    "                   of US_LARGE.DCT, US_SMALL.DCT, BRITISH.DCT in lxm's dictionary\n"
    "                   folder)\n"
    "  --user DCT       user dictionary, read only and left out when missing (default:\n"
    "                   CUSTOM.DCT in the user dictionary directory)\n"
    "  --words FILE     accept the words of FILE too: one a line, '#' starts a comment; a\n"
    "                   word in lower case matches any case, one with capitals only itself.\n"
    "                   Repeatable. Files named .lexmoor-words beside a checked file or in a\n"
    "                   folder above it, up to the repository's root, are read as well\n"
    "  --no-project-words  read no .lexmoor-words files\n"
    "  --mode MODE      how standard input and files whose name does not tell are read:\n"
    "                   text (the default: URLs, e-mail addresses, file paths and words\n"
    "                   with digits skipped, words with inner capitals such as mergeProps\n"
    "                   checked part by part), plain (every word as it stands),\n"
    "                   source:LANG (only comments and strings; LANG c, cpp, java,\n"
    "                   javascript, typescript, go, rust, python, sh, bash, lua, cmake),\n"
    "                   markdown (only the prose:\n"
    "                   code, HTML tags, comments, script and style blocks, attribute\n"
    "                   blocks such as {#id}, link targets and front matter skipped, then\n"
    "                   as text) or\n"
    "                   commit (a git commit message: '#' lines and everything below the\n"
    "                   scissors line skipped, then as text) or tex (TeX and LaTeX:\n"
    "                   commands, their options, names such as labels, references and\n"
    "                   files, math, verbatim text and comments skipped, then as text).\n"
    "                   Files ending in .md or .markdown are markdown, .tex or .ltx tex,\n"
    "                   COMMIT_EDITMSG and MERGE_MSG commit, and source files (.c, .h, .cpp,\n"
    "                   .java, .js, .ts, .go, .rs, .py, .sh, .lua, .cmake...) and scripts\n"
    "                   (a first line such as #!/bin/sh) source\n"
    "  --include GLOB   check only files matching GLOB (repeatable)\n"
    "  --exclude GLOB   leave out files, or files in folders, matching GLOB (repeatable)\n"
    "  --format STYLE   plain (FILE:LINE:COLUMN: WORD, the default), list (the word alone),\n"
    "                   suggest (FILE:LINE:COLUMN: WORD ==> BEST), json (one object a line)\n"
    "                   or github (GitHub Actions annotations)\n"
    "  --severity LEVEL how github annotations are raised: information (::notice), warning\n"
    "                   (::warning, the default) or error (::error, which fails the run)\n"
    "  --list           the same as --format list\n"
    "  --columns UNIT   what a column counts: bytes of the line (the default; where Vim's\n"
    "                   quickfix and nano's linter put the cursor), display (screen columns,\n"
    "                   tabs every 8: Emacs's compilation mode) or characters\n"
    "  --summary        count the unknown words of each file on standard error\n"
    "  --fix            correct, in place, only plain typing errors: a word in lower case\n"
    "                   (or capitalised after the end of a sentence) that stands once in all\n"
    "                   the files checked, outside code, markup and identifiers, whose best\n"
    "                   suggestion is clearly ahead of the others; the words left are\n"
    "                   reported\n"
    "  --dry-run        with --fix: print a unified diff of what it would change instead,\n"
    "                   change nothing and report no words (exit status as for a check)\n"
    "Exit status: 0 every word known, 1 some word unknown, 2 an error.\n";

bool IsOption(const std::string& arg, const char* name) {
  size_t n = std::char_traits<char>::length(name);
  return arg.compare(0, n, name) == 0 && (arg.size() == n || arg[n] == '=');
}

}  // namespace

bool ParseCheckArgs(const Args& args, CheckOptions& options, int& status) {
  status = kExitError;
  ArgScanner scan(args);
  std::string value;
  auto needs = [&](const char* option, const char* what) {
    if (scan.Value(value)) return true;
    UsageError("check", std::string(option) + " needs " + what);
    return false;
  };
  while (scan.Next()) {
    const std::string& a = scan.Current();
    if (!scan.IsOption()) {
      options.Operands.push_back(a);
    } else if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      status = kExitOk;
      return false;
    } else if (a == "--list") {
      options.Style = ReportStyle::List;
    } else if (a == "--summary") {
      options.Summary = true;
    } else if (a == "--fix") {
      options.Fix = true;
    } else if (a == "--dry-run") {
      options.DryRun = true;
    } else if (a == "--no-project-words") {
      options.ProjectWords = false;
    } else if (IsOption(a, "--main")) {
      if (!needs("--main", "a file")) return false;
      options.MainPath = value;
    } else if (IsOption(a, "--user")) {
      if (!needs("--user", "a file")) return false;
      options.UserPath = value;
    } else if (IsOption(a, "--words")) {
      if (!needs("--words", "a file")) return false;
      options.WordFiles.push_back(value);
    } else if (IsOption(a, "--include")) {
      if (!needs("--include", "a pattern")) return false;
      options.Filter.Include.push_back(value);
    } else if (IsOption(a, "--exclude")) {
      if (!needs("--exclude", "a pattern")) return false;
      options.Filter.Exclude.push_back(value);
    } else if (IsOption(a, "--mode")) {
      if (!needs("--mode", "a mode")) return false;
      if (!ParseReadAsName(value, options.Mode))
        return UsageError("check", "unknown mode " + value), false;
    } else if (IsOption(a, "--columns")) {
      if (!needs("--columns", "a unit")) return false;
      if (!ParseColumnUnit(value, options.Columns))
        return UsageError("check", "unknown column unit " + value), false;
    } else if (IsOption(a, "--format")) {
      if (!needs("--format", "a style")) return false;
      if (!ParseReportStyle(value, options.Style))
        return UsageError("check", "unknown format " + value), false;
    } else if (IsOption(a, "--severity")) {
      if (!needs("--severity", "a level")) return false;
      if (!ParseReportSeverity(value, options.Severity))
        return UsageError("check", "unknown severity " + value), false;
    } else {
      UsageError("check", "unknown option " + a);
      return false;
    }
  }
  if (options.DryRun && !options.Fix) return UsageError("check", "--dry-run needs --fix"), false;
  if (options.Operands.empty()) options.Operands.push_back("-");
  return true;
}

}  // namespace lexmoor
