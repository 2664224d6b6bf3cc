// Inline controls as lxm check and the language server must read them: one table, run by the
// tests of both.
#pragma once

#include <string>
#include <vector>

namespace lexmoor {

// The main dictionary the rows are checked with: the code of the source rows is made of
// known words, so that reading them as text or as source reports the same.
inline const std::vector<std::string> kInlineControlWords = {
    "a", "and", "here", "there", "one",  "two",     "three", "four", "text",   "subject", "int",
    "x", "y",   "s",    "t",     "char", "disable", "next",  "line", "enable", "ignore"};

struct InlineControlCase {
  const char* Name;
  const char* FileName;    // what lxm check is given; its extension or name tells the format
  const char* LanguageId;  // what the language server is told
  std::string Text;
  std::vector<std::string> Reported;  // "LINE:WORD", lines from 1
};

inline const std::vector<InlineControlCase> kInlineControlCases = {
    {"markdown: ignore, in the whole file",
     "a.md",
     "markdown",
     "Zorblax and qwx, wrold.\n<!-- lexmoor: ignore Zorblax, qwx -->\n",
     {"1:wrold"}},
    {"markdown: an ignored word in lower case is any case, one with capitals exact",
     "a.md",
     "markdown",
     "<!-- lexmoor: ignore qwx Zorblax -->\nQwx QWX zorblax\n",
     {"2:zorblax"}},
    {"markdown: the next line only",
     "a.md",
     "markdown",
     "<!-- lexmoor-disable-next-line -->\nwrold here\nwrold there\n",
     {"3:wrold"}},
    {"markdown: disable to enable",
     "a.md",
     "markdown",
     "wrold one\n<!-- lexmoor-disable -->\nwrold two\n\nwrold three\n<!-- lexmoor-enable "
     "-->\nwrold four\n",
     {"1:wrold", "7:wrold"}},
    {"markdown: disable without enable reaches the end",
     "a.md",
     "markdown",
     "wrold one\n\n<!--lexmoor-disable-->\n\nwrold two\n",
     {"1:wrold"}},
    {"markdown: prose beside a control is checked",
     "a.md",
     "markdown",
     "wrold <!-- lexmoor-disable -->\nwrold\n<!-- lexmoor-enable --> speling\n",
     {"1:wrold", "3:speling"}},
    {"markdown: a control shown in code is none",
     "a.md",
     "markdown",
     "```\n<!-- lexmoor-disable -->\n```\nwrold here\n`<!-- lexmoor-disable -->`\nspeling\n",
     {"4:wrold", "6:speling"}},
    {"markdown: outside a comment or misnamed, no control",
     "a.md",
     "markdown",
     "lexmoor-disable\nwrold\n<!-- lexmoor-disabled -->\nspeling\n",
     {"1:lexmoor", "2:wrold", "4:speling"}},
    {"tex: a % comment, not an escaped %",
     "a.tex",
     "latex",
     "% lexmoor-disable-next-line\nwrold here\n\\% lexmoor-disable-next-line\nwrold there\n",
     {"3:lexmoor", "4:wrold"}},
    {"tex: disable after text, then enable",
     "a.tex",
     "latex",
     "wrold % lexmoor-disable\nwrold\n% lexmoor-enable\nspeling\n",
     {"1:wrold", "4:speling"}},
    {"commit message: a # line",
     "COMMIT_EDITMSG",
     "gitcommit",
     "Subject wrold\n\nspeling here\n# lexmoor: ignore wrold\n",
     {"3:speling"}},
    {"text: anywhere on a line",
     "a.txt",
     "plaintext",
     "wrold lexmoor-disable-next-line\nspeling\nspeling\n",
     {"1:wrold", "3:speling"}},
    {"c: in comments",
     "a.c",
     "c",
     "/* lexmoor: ignore Zorblax */\nint x = 1; // lexmoor-disable-next-line\nchar *s = \"wrold "
     "Zorblax\";\nchar *t = \"speling\";\n",
     {"4:speling"}},
    {"python: disable to enable",
     "a.py",
     "python",
     "# lexmoor-disable\nx = 'wrold'\n# lexmoor-enable\ny = 'speling'\n",
     {"4:speling"}},
};

}  // namespace lexmoor
