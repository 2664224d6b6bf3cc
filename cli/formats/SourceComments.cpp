#include "SourceComments.h"

#include <algorithm>
#include <array>
#include <span>

namespace lexmoor {

enum class Region { Comment, String, Skipped };

// A comment or a literal: from Open to Close (to the line's end when Close is empty).
struct Delimiter {
  std::string_view Open, Close;
  Region Kind;
  bool Escapes = false;    // a backslash takes the next character with it
  bool Multiline = false;  // may go on over line ends
  bool WordStart = false;  // opens only at the start of a word (a shell's '#')
};

struct SourceLanguage {
  std::span<const Delimiter> Delimiters;  // tried in order: longer openers first
};

namespace {

constexpr Region kComment = Region::Comment, kString = Region::String, kSkip = Region::Skipped;

constexpr std::array<Delimiter, 5> kC{{
    {"//", "", kComment},
    {"/*", "*/", kComment, false, true},
    {"R\"(", ")\"", kString, false, true},
    {"\"", "\"", kString, true},
    {"'", "'", kSkip, true},
}};
constexpr std::array<Delimiter, 5> kJava{{
    {"//", "", kComment},
    {"/*", "*/", kComment, false, true},
    {"\"\"\"", "\"\"\"", kString, true, true},
    {"\"", "\"", kString, true},
    {"'", "'", kSkip, true},
}};
constexpr std::array<Delimiter, 5> kJavaScript{{
    {"//", "", kComment},
    {"/*", "*/", kComment, false, true},
    {"`", "`", kString, true, true},
    {"\"", "\"", kString, true},
    {"'", "'", kString, true},
}};
constexpr std::array<Delimiter, 5> kGo{{
    {"//", "", kComment},
    {"/*", "*/", kComment, false, true},
    {"`", "`", kString, false, true},
    {"\"", "\"", kString, true},
    {"'", "'", kSkip, true},
}};
// No character literals: a lifetime's lone quote would open one.
constexpr std::array<Delimiter, 5> kRust{{
    {"//", "", kComment},
    {"/*", "*/", kComment, false, true},
    {"r#\"", "\"#", kString, false, true},
    {"b\"", "\"", kString, true, true},
    {"\"", "\"", kString, true, true},
}};
constexpr std::array<Delimiter, 5> kPython{{
    {"\"\"\"", "\"\"\"", kString, true, true},
    {"'''", "'''", kString, true, true},
    {"#", "", kComment},
    {"\"", "\"", kString, true},
    {"'", "'", kString, true},
}};
constexpr std::array<Delimiter, 3> kShell{{
    {"#", "", kComment, false, false, true},
    {"\"", "\"", kString, true},
    {"'", "'", kString},
}};
constexpr std::array<Delimiter, 9> kLua{{
    {"--[==[", "]==]", kComment, false, true},
    {"--[=[", "]=]", kComment, false, true},
    {"--[[", "]]", kComment, false, true},
    {"--", "", kComment},
    {"[==[", "]==]", kString, false, true},
    {"[=[", "]=]", kString, false, true},
    {"[[", "]]", kString, false, true},
    {"\"", "\"", kString, true},
    {"'", "'", kString, true},
}};

const SourceLanguage kCLanguage{kC}, kJavaLanguage{kJava}, kJavaScriptLanguage{kJavaScript},
    kGoLanguage{kGo}, kRustLanguage{kRust}, kPythonLanguage{kPython}, kShellLanguage{kShell},
    kLuaLanguage{kLua};

struct Name {
  std::string_view Id;
  const SourceLanguage* Language;
};

// Language ids as Neovim, Helix, Kate and VS Code name them.
constexpr std::array<Name, 17> kLanguageIds{{
    {"c", &kCLanguage},
    {"cpp", &kCLanguage},
    {"objc", &kCLanguage},
    {"java", &kJavaLanguage},
    {"javascript", &kJavaScriptLanguage},
    {"typescript", &kJavaScriptLanguage},
    {"javascriptreact", &kJavaScriptLanguage},
    {"typescriptreact", &kJavaScriptLanguage},
    {"go", &kGoLanguage},
    {"rust", &kRustLanguage},
    {"python", &kPythonLanguage},
    {"sh", &kShellLanguage},
    {"bash", &kShellLanguage},
    {"shellscript", &kShellLanguage},
    {"zsh", &kShellLanguage},
    {"lua", &kLuaLanguage},
    {"cmake", &kShellLanguage},
}};

constexpr std::array<Name, 24> kExtensions{{
    {".c", &kCLanguage},
    {".h", &kCLanguage},
    {".cc", &kCLanguage},
    {".cpp", &kCLanguage},
    {".cxx", &kCLanguage},
    {".hh", &kCLanguage},
    {".hpp", &kCLanguage},
    {".java", &kJavaLanguage},
    {".js", &kJavaScriptLanguage},
    {".mjs", &kJavaScriptLanguage},
    {".cjs", &kJavaScriptLanguage},
    {".jsx", &kJavaScriptLanguage},
    {".ts", &kJavaScriptLanguage},
    {".tsx", &kJavaScriptLanguage},
    {".go", &kGoLanguage},
    {".rs", &kRustLanguage},
    {".py", &kPythonLanguage},
    {".sh", &kShellLanguage},
    {".bash", &kShellLanguage},
    {".zsh", &kShellLanguage},
    {".lua", &kLuaLanguage},
    {".cmake", &kShellLanguage},
    {".pyi", &kPythonLanguage},
    {".hxx", &kCLanguage},
}};

bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The length of a printf conversion at the start of S ("%s", "%-8.3f", "%lu"), 0 for none.
size_t ConversionLength(std::string_view s) {
  if (s.size() < 2 || s[0] != '%') return 0;
  size_t i = s.find_first_not_of("-+#0123456789.*", 1);
  if (i == std::string_view::npos) return 0;
  i = s.find_first_not_of("hlLqjzt", i);
  if (i == std::string_view::npos ||
      std::string_view("diouxXeEfFgGaAcspn").find(s[i]) == std::string_view::npos)
    return 0;
  return i + 1 < s.size() && IsLetter(s[i + 1]) ? 0 : i + 1;
}

// The length of a placeholder "{...}" without blanks at the start of S, 0 for none.
size_t PlaceholderLength(std::string_view s) {
  if (s.empty() || s[0] != '{') return 0;
  size_t close = s.find_first_of("{} \t", 1);
  return close != std::string_view::npos && s[close] == '}' ? close + 1 : 0;
}

// Reads a literal's or a comment's text from AT, copying what is prose to OUT; stops after
// its closing marker (true) or at the line's end (false).
bool ReadInside(std::string_view line, size_t& at, const Delimiter& d, std::string& out) {
  while (at < line.size()) {
    if (!d.Close.empty() && line.compare(at, d.Close.size(), d.Close) == 0) {
      at += d.Close.size();
      return true;
    }
    std::string_view rest = line.substr(at);
    size_t hidden = 0;
    if (d.Escapes && line[at] == '\\') hidden = 2;
    if (d.Kind == Region::String && hidden == 0)
      hidden = std::max(ConversionLength(rest), PlaceholderLength(rest));
    if (hidden == 0 && d.Kind != Region::Skipped) out[at] = line[at];
    at += std::max<size_t>(hidden, 1);
  }
  at = line.size();
  return d.Close.empty();
}

// The delimiter that opens at AT, or null.
const Delimiter* OpensAt(std::string_view line, size_t at, const SourceLanguage& language) {
  for (const Delimiter& d : language.Delimiters) {
    if (line.compare(at, d.Open.size(), d.Open) != 0) continue;
    if (d.WordStart && at > 0 && line[at - 1] != ' ' && line[at - 1] != '\t') continue;
    return &d;
  }
  return nullptr;
}

SourceState HideCodeOf(std::string& line, const SourceLanguage& language, SourceState in) {
  std::string out(line.size(), ' ');
  size_t at = 0;
  const Delimiter* open = in.Open > 0 ? &language.Delimiters[in.Open - 1] : nullptr;
  while (at < line.size() || open) {
    if (!open) {
      open = OpensAt(line, at, language);
      at += open ? open->Open.size() : 1;
      continue;
    }
    bool closed = ReadInside(line, at, *open, out);
    if (!closed && open->Multiline) {
      line = std::move(out);
      return {static_cast<int>(open - language.Delimiters.data()) + 1};
    }
    open = nullptr;
    if (at >= line.size()) break;
  }
  line = std::move(out);
  return {};
}

}  // namespace

const SourceLanguage* SourceLanguageNamed(std::string_view languageId) {
  for (const Name& n : kLanguageIds)
    if (n.Id == languageId) return n.Language;
  return nullptr;
}

const SourceLanguage* SourceLanguageForPath(std::string_view path) {
  std::string_view name = path.substr(path.find_last_of('/') + 1);
  size_t dot = name.rfind('.');
  if (name == "CMakeLists.txt") return &kShellLanguage;
  if (dot == std::string_view::npos || dot == 0) return nullptr;
  std::string ext(name.substr(dot));
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  for (const Name& n : kExtensions)
    if (n.Id == ext) return n.Language;
  return nullptr;
}

const SourceLanguage* SourceLanguageForScript(std::string_view firstLine) {
  if (firstLine.substr(0, 2) != "#!") return nullptr;
  firstLine = firstLine.substr(0, firstLine.find('\n'));
  size_t start = firstLine.find_first_not_of(" \t", 2);
  if (start == std::string_view::npos) return nullptr;
  std::string_view command = firstLine.substr(start);
  std::string_view program = command.substr(0, command.find_first_of(" \t\r"));
  program = program.substr(program.find_last_of('/') + 1);
  if (program == "env") {  // #!/usr/bin/env [-S] NAME
    size_t at = command.find_first_not_of(" \t", command.find_first_of(" \t"));
    if (at != std::string_view::npos && command.substr(at, 3) == "-S ")
      at = command.find_first_not_of(" \t", at + 3);
    if (at == std::string_view::npos || command.find_first_of(" \t") == std::string_view::npos)
      return nullptr;
    program = command.substr(at);
    program = program.substr(0, program.find_first_of(" \t\r"));
  }
  while (!program.empty() &&
         ((program.back() >= '0' && program.back() <= '9') || program.back() == '.'))
    program.remove_suffix(1);  // python3.11
  for (std::string_view shell : {"sh", "dash", "ksh", "mksh"})
    if (program == shell) return &kShellLanguage;
  if (program == "node") return &kJavaScriptLanguage;
  return SourceLanguageNamed(program);  // bash, zsh, python, lua
}

SourceState HideSourceLine(std::string& line, const SourceLanguage& language, SourceState in) {
  bool cr = !line.empty() && line.back() == '\r';
  if (cr) line.pop_back();
  SourceState next = HideCodeOf(line, language, in);
  if (cr) line += '\r';
  return next;
}

void HideSourceCode(std::string& text, const SourceLanguage& language) {
  SourceState state;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = std::min(text.find('\n', start), text.size());
    std::string line = text.substr(start, end - start);
    state = HideSourceLine(line, language, state);
    text.replace(start, line.size(), line);
    start = end + 1;
  }
}

}  // namespace lexmoor
