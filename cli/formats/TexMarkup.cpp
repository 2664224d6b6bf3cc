#include "TexMarkup.h"

#include <algorithm>
#include <string_view>

#include "DocumentFormat.h"

namespace lexmoor {

namespace {

// Commands whose {...} arguments are names, keys or lengths rather than prose, and how many
// of them; any [...] options before or between them are hidden too.
struct NameCommand {
  std::string_view Name;
  int Arguments;
};
constexpr NameCommand kNameCommands[] = {
    {"addbibresource", 1},
    {"addcontentsline", 2},
    {"addtocounter", 2},
    {"addtolength", 2},
    {"Alph", 1},
    {"alph", 1},
    {"arabic", 1},
    {"autocite", 1},
    {"autoref", 1},
    {"bibliography", 1},
    {"bibliographystyle", 1},
    {"cite", 1},
    {"citeauthor", 1},
    {"citep", 1},
    {"citet", 1},
    {"citeyear", 1},
    {"Cref", 1},
    {"cref", 1},
    {"definecolor", 3},
    {"documentclass", 1},
    {"documentstyle", 1},
    {"end", 1},
    {"eqref", 1},
    {"fnsymbol", 1},
    {"fontfamily", 1},
    {"fontseries", 1},
    {"fontshape", 1},
    {"fontsize", 2},
    {"hspace", 1},
    {"href", 1},
    {"hyphenation", 1},
    {"include", 1},
    {"includegraphics", 1},
    {"includeonly", 1},
    {"input", 1},
    {"label", 1},
    {"newcommand", 1},
    {"newcounter", 1},
    {"newenvironment", 1},
    {"newtheorem", 1},
    {"nocite", 1},
    {"pagecolor", 1},
    {"pagenumbering", 1},
    {"pageref", 1},
    {"pagestyle", 1},
    {"parbox", 1},
    {"parencite", 1},
    {"path", 1},
    {"providecommand", 1},
    {"psfig", 1},
    {"raisebox", 1},
    {"ref", 1},
    {"refstepcounter", 1},
    {"renewcommand", 1},
    {"RequirePackage", 1},
    {"Roman", 1},
    {"roman", 1},
    {"rule", 2},
    {"selectlanguage", 1},
    {"setcounter", 2},
    {"setlength", 2},
    {"settodepth", 2},
    {"settoheight", 2},
    {"settowidth", 2},
    {"stepcounter", 1},
    {"textcite", 1},
    {"textcolor", 1},
    {"color", 1},
    {"thispagestyle", 1},
    {"url", 1},
    {"usepackage", 1},
    {"value", 1},
    {"vref", 1},
    {"vspace", 1},
};

// Environments whose whole body is hidden: math, and text that is not prose.
constexpr std::string_view kHiddenEnvironments[] = {
    "align",   "alignat",     "displaymath", "eqnarray", "equation",   "flalign",
    "gather",  "math",        "multline",    "comment",  "lstlisting", "minted",
    "picture", "tikzpicture", "verbatim",    "Verbatim",
};

// Environments whose first {...} arguments (after the name) are not prose.
constexpr NameCommand kEnvironmentArguments[] = {
    {"array", 1},   {"list", 2},     {"longtable", 1}, {"minipage", 1},        {"multicols", 1},
    {"tabular", 1}, {"tabular*", 2}, {"tabularx", 2},  {"thebibliography", 1}, {"wrapfigure", 2},
};

bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

void Blank(std::string& text, size_t from, size_t to) {
  for (size_t i = from; i < to && i < text.size(); ++i)
    if (text[i] != '\n') text[i] = ' ';
}

int ArgumentsOf(const auto& table, std::string_view name) {
  auto row = std::find_if(std::begin(table), std::end(table),
                          [&](const NameCommand& c) { return c.Name == name; });
  return row == std::end(table) ? 0 : row->Arguments;
}

// Whether the line that starts at AT holds nothing but blanks: a paragraph break.
bool BlankLine(const std::string& text, size_t at) {
  while (at < text.size() && IsBlank(text[at])) ++at;
  return at == text.size() || text[at] == '\n';
}

}  // namespace

void TexMarkup::Hide(std::string& text, size_t from) {
  size_t i = from;
  bool lineStart = true;
  while (i < text.size() || lineStart) {
    // TeX ends inline math and arguments at a paragraph break; so does this, so that one
    // missing '$' or '}' cannot hide the rest of a document.
    if (lineStart && BlankLine(text, i)) {
      if (!until_.starts_with("\\end")) until_.clear();
      groupDepth_ = argumentsLeft_ = 0;
      optionsNext_ = false;
    }
    lineStart = false;
    if (i >= text.size()) break;
    if (!until_.empty()) {
      i = SkipUntilClose(text, i);
    } else if (groupDepth_ > 0) {
      i = SkipGroup(text, i);
    } else if ((argumentsLeft_ > 0 || optionsNext_) && (IsBlank(text[i]) || text[i] == '\n')) {
      ++i;  // an argument may follow after blanks
    } else if (optionsNext_ && text[i] == '[') {
      groupDepth_ = 1, groupClose_ = ']', text[i++] = ' ';
    } else if (argumentsLeft_ > 0 && text[i] == '{') {
      --argumentsLeft_, groupDepth_ = 1, groupClose_ = '}', text[i++] = ' ';
    } else {
      argumentsLeft_ = 0, optionsNext_ = false;
      if (text[i] == '%') {
        size_t end = std::min(text.find('\n', i), text.size());
        Blank(text, i, end);
        i = end;
      } else if (text[i] == '\\') {
        i = Command(text, i);
      } else if (text[i] == '$') {
        until_ = text.compare(i, 2, "$$") == 0 ? "$$" : "$";
        Blank(text, i, i + until_.size());
        i += until_.size();
      } else {
        ++i;
      }
    }
    if (i > from && i <= text.size() && text[i - 1] == '\n') lineStart = true;
  }
}

// At a backslash: hides the command, and notes what it opens or takes.
size_t TexMarkup::Command(std::string& text, size_t at) {
  size_t i = at + 1;
  if (i == text.size() || !IsLetter(text[i])) {
    // A one-character command: a symbol, an accent, a line break or a math delimiter.
    char c = i < text.size() ? text[i] : 0;
    if (c == '(') until_ = "\\)";
    if (c == '[') until_ = "\\]";
    optionsNext_ = c == '\\';  // \\[2pt]
    Blank(text, at, i + 1);
    return std::min(i + 1, text.size());
  }
  size_t end = i;
  while (end < text.size() && IsLetter(text[end])) ++end;
  std::string name = text.substr(i, end - i);
  if (end < text.size() && text[end] == '*') ++end;
  Blank(text, at, end);
  if (name == "begin") return Begin(text, end);
  if (name == "verb" && end < text.size()) {
    // \verb|...|: up to the same character again, on the same line.
    size_t close = text.find(text[end], end + 1);
    close = std::min({close, text.find('\n', end + 1), text.size()});
    Blank(text, end, close + 1);
    return std::min(close + 1, text.size());
  }
  argumentsLeft_ = ArgumentsOf(kNameCommands, name);
  optionsNext_ = true;
  return end;
}

// After \begin: the environment's name, then what the environment hides or takes.
size_t TexMarkup::Begin(std::string& text, size_t at) {
  size_t open = at;
  while (open < text.size() && IsBlank(text[open])) ++open;
  size_t close = open < text.size() && text[open] == '{' ? text.find('}', open) : std::string::npos;
  if (close == std::string::npos || text.find('\n', open) < close) {
    argumentsLeft_ = 1;  // the name comes later; hidden as an argument
    return at;
  }
  std::string name = text.substr(open + 1, close - open - 1);
  Blank(text, at, close + 1);
  std::string bare = name.ends_with('*') ? name.substr(0, name.size() - 1) : name;
  if (std::find(std::begin(kHiddenEnvironments), std::end(kHiddenEnvironments), bare) !=
      std::end(kHiddenEnvironments)) {
    until_ = "\\end{" + name + "}";
  } else {
    argumentsLeft_ = ArgumentsOf(kEnvironmentArguments, name);
    optionsNext_ = true;
  }
  return close + 1;
}

// Inside math or a hidden environment: hides up to and including its end.
size_t TexMarkup::SkipUntilClose(std::string& text, size_t at) {
  size_t i = at;
  while (i < text.size() && text[i] != '\n') {
    if (text.compare(i, until_.size(), until_) == 0) {
      Blank(text, i, i + until_.size());
      i += until_.size();
      until_.clear();
      return i;
    }
    size_t n = text[i] == '\\' && i + 1 < text.size() ? 2 : 1;  // \$ does not close
    Blank(text, i, i + n);
    i += n;
  }
  return i < text.size() ? i + 1 : i;
}

// Inside a hidden {...} or [...] group: hides up to and including its closing bracket.
size_t TexMarkup::SkipGroup(std::string& text, size_t at) {
  char open = groupClose_ == '}' ? '{' : '[';
  size_t i = at;
  while (i < text.size() && text[i] != '\n') {
    char c = text[i];
    size_t n = c == '\\' && i + 1 < text.size() ? 2 : 1;
    Blank(text, i, i + n);
    i += n;
    if (n == 2) continue;
    if (c == open) ++groupDepth_;
    if (c == groupClose_ && --groupDepth_ == 0) {
      // More options may follow an option, or an argument when more arguments are due.
      if (groupClose_ == '}') optionsNext_ = argumentsLeft_ > 0;
      return i;
    }
  }
  return i < text.size() ? i + 1 : i;
}

void HideTexMarkup(std::string& text) {
  TexMarkup markup;
  markup.Hide(text);
}

}  // namespace lexmoor
