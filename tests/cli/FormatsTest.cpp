// The document formats and the project word lists, driven directly.
#include <gtest/gtest.h>

#include <string>

#include "AcceptedWords.h"
#include "DocumentFormat.h"
#include "lexmoor/WordRule.h"

using namespace lexmoor;

namespace {

// The words left after hiding, blank-separated.
std::string WordsLeft(std::string text, DocumentFormat format) {
  std::string original = text;
  HideNonProse(text, format);
  EXPECT_EQ(text.size(), original.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Only blanks are written, and line ends stay, so lines and columns stay.
    if (text[i] != original[i]) {
      EXPECT_EQ(text[i], ' ') << "at " << i;
    }
    if (original[i] == '\n') {
      EXPECT_EQ(text[i], '\n');
    }
  }
  std::string words;
  for (WordSpan w = FindWord(text, 0); w.Length; w = FindWord(text, w.Offset + w.Length))
    words += (words.empty() ? "" : " ") + text.substr(w.Offset, w.Length);
  return words;
}

struct FormatCase {
  const char* name;
  DocumentFormat format;
  const char* text;
  const char* words;
};

const FormatCase kFormatCases[] = {
    {"plain keeps everything", DocumentFormat::Plain, "see http://x.org utf8\n",
     "see http x org utf"},
    {"urls", DocumentFormat::Text, "go to https://exmple.org/pth?q=1, or (www.foo.com).\n",
     "go to or"},
    {"mail addresses", DocumentFormat::Text, "mail <some.one@exampel.com> or mailto:a@b.c\n",
     "mail or"},
    {"mentions", DocumentFormat::Text, "thanks @fiskr, @vitjs/plugin-reakt and me@ there\n",
     "thanks and me there"},
    {"mentions in link text", DocumentFormat::Markdown,
     "by [@ikatyng](https://github.com/ikatyng) in #12\n", "by in"},
    {"paths", DocumentFormat::Text,
     "in /usr/shre, ./bild, ../up, ~/hme, src/cli/Main.cpp, docs/gide.md and C:\\Usrs\\x\n",
     "in and"},
    {"slashes between words stay", DocumentFormat::Text, "and/or she/he km/h\n",
     "and or she he km h"},
    {"words glued to digits", DocumentFormat::Text, "utf8 x86_64 UTF-8 1990s mp3 route 66\n",
     "route"},
    {"fenced and indented code", DocumentFormat::Markdown,
     "Text\n\n```sh\nfencedcode\n```\n\n~~~\ntildecode\n~~~\n\n    indentedcode\n\nEnd\n",
     "Text End"},
    {"inline code and emphasis", DocumentFormat::Markdown,
     "Use `inlne` with *emph* and __strng__\n", "Use with emph and strng"},
    {"links: text kept, target hidden", DocumentFormat::Markdown,
     "[linktext](http://exmple.com/pth \"tittle\") and ![alttext](imge.png) [ref]\n\n"
     "[ref]: http://reftarget.org\n",
     "linktext and alttext ref"},
    {"autolinks", DocumentFormat::Markdown, "<https://autolnk.org> and <nme@exmple.org>\n", "and"},
    {"html tags and comments", DocumentFormat::Markdown,
     "<!-- a commnt\nover lines -->\n<p align=\"centr\">Prose insde</p>\nand <kbd>Ctrl</kbd>\n",
     "Prose insde and Ctrl"},
    {"yaml front matter", DocumentFormat::Markdown, "---\ntitle: Ttle\n---\n# Heading\n",
     "Heading"},
    {"toml front matter", DocumentFormat::Markdown, "+++\ntitle = \"Ttle\"\n+++\nBody\n", "Body"},
    {"tables and escapes", DocumentFormat::Markdown, "| Nme | Vlue |\n|---|---|\n| a\\*b | c |\n",
     "Nme Vlue a b c"},
    {"prose urls in markdown", DocumentFormat::Markdown, "See https://bar.org/x now\n", "See now"},
    {"commit comments and scissors", DocumentFormat::Commit,
     "Fix teh bug\n\n# Plese enter the mesage\n#\n"
     "# ------------------------ >8 ------------------------\ndiff --git a/x b/x\n+wrng\n",
     "Fix teh bug"},
    {"commit keeps a hash inside a line", DocumentFormat::Commit, "Closes bug #12 today\n",
     "Closes bug today"},
    {"tex commands hidden, text arguments kept", DocumentFormat::Tex,
     "\\emph{Teh} and \\textbf{bld}\\\\ \\section*{Titl}\n", "Teh and bld Titl"},
    {"tex options and name arguments", DocumentFormat::Tex,
     "\\documentclass[a4papr]{artcle}\n\\usepackage[utf8]{inputnc}\n"
     "See \\ref{sec:intro}, \\cite[p.~3]{knth84} and \\label{fig:lbl}.\n"
     "\\includegraphics[width=3cm]{imgs/pht}\\input{chaptr}\\url{http://x.org/pth}\n",
     "See and"},
    {"tex environments: names and column specs", DocumentFormat::Tex,
     "\\begin{itemize}\n\\item Frst\n\\end{itemize}\n"
     "\\begin{tabular}{lcr}\nCel & Cell\n\\end{tabular}\n",
     "Frst Cel Cell"},
    {"tex inline and display math", DocumentFormat::Tex,
     "Let $xyz + \\alpha$ and $$abc$$, \\(pqr\\) or \\[uvw\\] hold; a \\$ sign stays prse\n",
     "Let and or hold a sign stays prse"},
    {"tex math environments over lines", DocumentFormat::Tex,
     "Bfore\n\\begin{equation*}\n  ab + cd\n  \\text{wrds}\n\\end{equation*}\nAftr\n"
     "\\begin{align}x &= y\\end{align} nxt\n",
     "Bfore Aftr nxt"},
    {"tex verbatim and verb", DocumentFormat::Tex,
     "\\begin{verbatim}\ncde $ here\n\\end{verbatim}\nuse \\verb|raw| and \\verb+tk+ nw\n",
     "use and nw"},
    {"tex comments, and an escaped percent", DocumentFormat::Tex,
     "Text % a commnt\n% whle line\n50\\% mre\n", "Text mre"},
    {"tex arguments over lines and nested braces", DocumentFormat::Tex,
     "\\label{a{b}c\nd} ok \\setlength{\\parindent}\n  {2em} fin\n", "ok fin"},
    {"tex paragraph break ends a missing dollar", DocumentFormat::Tex,
     "Costs $5 wrdx\n\nNext paragrph\n", "Costs Next paragrph"},
    {"tex then as text", DocumentFormat::Tex, "See https://exmple.org and utf8\n", "See and"},
};

class Formats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(Formats, HideWhatIsNotProse) {
  EXPECT_EQ(WordsLeft(GetParam().text, GetParam().format), GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(Cases, Formats, ::testing::ValuesIn(kFormatCases), [](const auto& info) {
  std::string n = info.param.name;
  for (char& c : n)
    if (!isalnum(static_cast<unsigned char>(c))) c = '_';
  return n;
});

TEST(FormatForPath, NameTellsTheFormat) {
  struct Case {
    const char* path;
    DocumentFormat format;
  } cases[] = {
      {"README.md", DocumentFormat::Markdown},
      {"doc/Guide.MARKDOWN", DocumentFormat::Markdown},
      {".git/COMMIT_EDITMSG", DocumentFormat::Commit},
      {"MERGE_MSG", DocumentFormat::Commit},
      {"notes.txt", DocumentFormat::Text},
      {"md", DocumentFormat::Text},
      {"COMMIT_EDITMSG.txt", DocumentFormat::Text},
      {"paper/Main.tex", DocumentFormat::Tex},
      {"thesis.ltx", DocumentFormat::Tex},
      {"notes.texi", DocumentFormat::Text},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatForPath(c.path, DocumentFormat::Text), c.format) << c.path;
  DocumentFormat f;
  EXPECT_TRUE(ParseDocumentFormat("commit", f));
  EXPECT_EQ(f, DocumentFormat::Commit);
  EXPECT_TRUE(ParseDocumentFormat("tex", f));
  EXPECT_EQ(f, DocumentFormat::Tex);
  EXPECT_FALSE(ParseDocumentFormat("html", f));
}

TEST(AcceptedWords, CaseRules) {
  AcceptedWords words;
  words.AddText(
      "\xEF\xBB\xBF# project words\nlexmoor\nGitHub  # the site\n  md4c\ncaf\xC3\xA9\n\n");
  struct Case {
    const char* word;  // cp1252
    bool accepted;
  } cases[] = {
      {"lexmoor", true}, {"Lexmoor", true}, {"LEXMOOR", true},  {"Lexmoor's", true},
      {"GitHub", true},  {"Github", false}, {"github", false},  {"GITHUB", false},
      {"caf\xE9", true}, {"CAF\xC9", true}, {"project", false}, {"the", false},
      {"lexmoo", false}, {"#", false},
  };
  for (const Case& c : cases) EXPECT_EQ(words.Accepts(c.word), c.accepted) << c.word;
  EXPECT_FALSE(AcceptedWords().Accepts("lexmoor"));
}

}  // namespace
