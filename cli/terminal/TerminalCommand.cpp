// lxm -c FILE (and -x FILE, as mail programs call ispell): the interactive check of files
// in the terminal, saving each corrected file atomically, with FILE.bak unless -x.
#include <algorithm>
#include <map>
#include <set>
#include <string_view>

#include "CheckedFile.h"
#include "CliSupport.h"
#include "DictionaryNames.h"
#include "PipeArgs.h"
#include "Settings.h"
#include "SettingsPaths.h"
#include "TerminalScreen.h"
#include "lexmoor/CharTables.h"
#include "lexmoor/Cp1252.h"
#include "lexmoor/Dictionary.h"
#include "lexmoor/UserDict.h"

namespace lexmoor {

namespace {

constexpr const char* kUsage =
    "Usage: lxm -c [-x] [-d NAME] [-p FILE] [--kind typo|sound|best] FILE...\n"
    "       lxm -x FILE...\n"
    "Checks each FILE in the terminal: every unknown word is shown in its line with numbered\n"
    "suggestions, and keys replace it, ignore it or add it to the user dictionary. A file is\n"
    "saved in place (atomically) when something changed, the old one kept as FILE.bak\n"
    "unless -x is given. A file without unknown words returns at once.\n";

constexpr std::string_view kIgnored[] = {"-B", "-C", "-m", "-S", "-t",
                                         "-n", "-H", "-P", "-M", "-N"};
constexpr std::string_view kIgnoredWithValue[] = {"-T", "-w"};

bool In(const auto& list, std::string_view a) {
  return std::find(std::begin(list), std::end(list), a) != std::end(list);
}

size_t Characters(const std::string& utf8) {
  return static_cast<size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

struct TerminalArgs {
  bool Backup = true;
  std::string MainDict, UserDict;
  SuggestKind Kind = SuggestKind::Best;
  std::vector<std::string> Files;
};

bool ParseArgs(const Args& args, TerminalArgs& parsed, std::string& error) {
  bool operands = false;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view a = args[i];
    auto value = [&](std::string& into) {
      if (a.size() > 2 && a[1] != '-') return into = std::string(a.substr(2)), true;
      if (i + 1 == args.size()) return false;
      return into = args[++i], true;
    };
    std::string ignored;
    if (operands || a.empty() || a[0] != '-' || a == "-") {
      parsed.Files.emplace_back(a);
    } else if (a == "--") {
      operands = true;
    } else if (a == "-c" || In(kIgnored, a)) {
    } else if (a == "-x") {
      parsed.Backup = false;
    } else if (a.starts_with("-d")) {
      if (!value(parsed.MainDict)) return error = "-d needs a name", false;
    } else if (a.starts_with("-p")) {
      if (!value(parsed.UserDict)) return error = "-p needs a file", false;
    } else if (In(kIgnoredWithValue, a.substr(0, 2))) {
      if (!value(ignored)) return error = std::string(a) + " needs a value", false;
    } else if (a == "--kind") {
      if (i + 1 == args.size() || !ParseSuggestKind(args[++i], parsed.Kind))
        return error = "--kind needs " + SuggestKindNames(), false;
    } else {
      return error = "unknown option " + std::string(a), false;
    }
  }
  if (parsed.Files.empty()) return error = "a file to check is needed", false;
  return true;
}

// The terminal check of one run: dictionaries, the session's decisions, the screen.
class TerminalCheck {
 public:
  TerminalCheck(CEngine* engine, int16_t user, SuggestKind kind, int maximum)
      : engine_(engine), user_(user), kind_(kind), maximum_(maximum) {}

  enum class Outcome { Next, Quit, Abort, Failed };
  Outcome Check(CheckedFile& file);

 private:
  enum class Step { Done, Again, SkipFile, Quit, Abort };
  Step Decide(CheckedFile& file, const WordAt& word, size_t& column);
  bool Known(std::string_view spelling) const {
    return spelling.size() <= kLongestWord && LookupWord(engine_, std::string(spelling));
  }
  static std::string Key(const WordAt& word) {
    return HasForeignLetter(word.Cp1252) ? word.Text : UpCaseWord(DictionarySpelling(word.Cp1252));
  }
  std::vector<std::string> Suggestions(const WordAt& word) const;
  bool Add(const WordAt& word, bool lower);
  bool ConfirmDiscard(const CheckedFile& file);

  CEngine* engine_;
  int16_t user_;
  SuggestKind kind_;
  int maximum_;
  TerminalScreen screen_;
  bool screenOpen_ = false;
  std::string note_;
  std::set<std::string> ignored_;
  std::map<std::string, std::string> replaceAll_;
};

std::vector<std::string> TerminalCheck::Suggestions(const WordAt& word) const {
  std::vector<std::string> list;
  // The search cannot spell a letter beyond the code page: it would offer nonsense.
  if (HasForeignLetter(word.Cp1252)) return list;
  for (const std::string& s : SuggestOfKind(engine_, kind_, word.Cp1252, maximum_).Items())
    if (std::find(list.begin(), list.end(), Cp1252ToUtf8(s)) == list.end())
      list.push_back(Cp1252ToUtf8(s));
  return list;
}

bool TerminalCheck::Add(const WordAt& word, bool lower) {
  if (HasForeignLetter(word.Cp1252)) {
    note_ = "\"" + word.Text + "\" has a letter the dictionaries cannot hold; not added.";
    return false;
  }
  std::string w = DictionarySpelling(word.Cp1252);
  if (lower)
    for (char& c : w) c = static_cast<char>(LowCaseChar(static_cast<unsigned char>(c)));
  AddUserWord(engine_, w, user_);
  const CError& error = engine_->LastError;
  if (error.What == CError::Kind::None) return true;
  note_ = (error.What == CError::Kind::FileFailed ? error.FileName + ": " : "") + error.Message;
  return false;
}

// Quitting without saving loses the file's changes: asked first, unless there are none.
bool TerminalCheck::ConfirmDiscard(const CheckedFile& file) {
  size_t n = file.Changes();
  if (n == 0) return true;
  return screen_.Confirm("Discard " + std::to_string(n) + (n == 1 ? " change" : " changes") +
                         " to this file? (y/n)");
}

TerminalCheck::Step TerminalCheck::Decide(CheckedFile& file, const WordAt& word, size_t& column) {
  std::vector<std::string> suggestions = Suggestions(word);
  int key = screen_.Ask(file, word, suggestions, note_);
  note_.clear();
  auto replace = [&](const std::string& text) {
    if (!file.Replace(word, text)) {
      note_ = "\"" + text + "\" cannot be written in this file's encoding.";
      return Step::Again;
    }
    column = word.Column + Characters(text);
    return Step::Done;
  };
  std::string typed;
  switch (key) {
    case ' ':
      return Step::Done;
    case 'A':
      ignored_.insert(Key(word));
      return Step::Done;
    // An empty line is no replacement: Enter pressed at once must not delete the word.
    case 'r':
      if (!screen_.Prompt("Replace with: ", typed) || typed.empty()) return Step::Again;
      return replace(typed);
    case 'R':
      if (!screen_.Prompt("Replace every one with: ", typed) || typed.empty()) return Step::Again;
      replaceAll_[word.Text] = typed;
      return replace(typed);
    case 'I':
    case 'a':
      return Add(word, false) ? Step::Done : Step::Again;
    case 'U':
    case 'l':
      return Add(word, true) ? Step::Done : Step::Again;
    case 's':
      return Step::SkipFile;
    case 'x':
    case 'X':
      return Step::Quit;
    case 'q':
    case 'Q':
      return ConfirmDiscard(file) ? Step::Abort : Step::Again;
    default:
      if (key >= '0' && key <= '9' && static_cast<size_t>(key - '0') < suggestions.size())
        return replace(suggestions[static_cast<size_t>(key - '0')]);
      note_ = "That key does nothing here; the keys are below.";
      return Step::Again;
  }
}

TerminalCheck::Outcome TerminalCheck::Check(CheckedFile& file) {
  size_t line = 0, column = 0;
  WordAt word;
  QuoteTracker quotes;
  const KnownFn known = [this](std::string_view spelling) { return Known(spelling); };
  while (file.FindUnknown(line, column, quotes, known, word)) {
    line = word.Line;
    column = word.Column + word.Length;
    if (ignored_.contains(Key(word))) continue;
    if (auto it = replaceAll_.find(word.Text); it != replaceAll_.end()) {
      if (file.Replace(word, it->second)) column = word.Column + Characters(it->second);
      continue;
    }
    if (!screenOpen_) {
      std::string error;
      if (!screen_.Open(error)) return Fail(file.Path(), error), Outcome::Failed;
      screenOpen_ = true;
    }
    Step step;
    while ((step = Decide(file, word, column)) == Step::Again) {
    }
    if (step == Step::SkipFile) break;
    if (step == Step::Quit) return Outcome::Quit;
    if (step == Step::Abort) return Outcome::Abort;
  }
  return Outcome::Next;
}

}  // namespace

bool IsTerminalCheckCommandLine(const Args& args) {
  // A command's own operands ("lxm suggest -x") are no options of this mode.
  if (args.empty() || !args[0].starts_with('-')) return false;
  bool check = false, pipe = false;
  for (const std::string& a : args) {
    check = check || a == "-c" || a == "-x";
    pipe = pipe || a == "-a" || a == "-l" || a == "-v" || a == "-vv" || a == "pipe";
  }
  return check && !pipe;
}

int TerminalCheckCommand(const Args& argv) {
  for (const std::string& a : argv)
    if (a == "--help" || a == "-h") return std::fputs(kUsage, stdout), kExitOk;
  TerminalArgs args;
  std::string error;
  if (!ParseArgs(argv, args, error)) return UsageError("-c", error);
  const Settings settings = ReadSettings();
  DictionaryPaths paths;
  if (args.MainDict.empty() || args.UserDict.empty())
    paths = ResolveDictionaries(settings, ProgramDir());
  std::string main =
      args.MainDict.empty() ? paths.Main : FindNamedDictionary(args.MainDict, ProgramDir());
  if (main.empty()) return FailNoSuchDictionary(args.MainDict), kExitError;
  CEngine* engine = nullptr;
  CreateEngine(engine);
  int status = kExitError;
  int16_t user = -1;
  if (OpenMainToCheck(engine, main) &&
      (user = OpenUserOrFail(engine, args.UserDict.empty() ? paths.User : args.UserDict, true)) >=
          0) {
    status = kExitOk;
    TerminalCheck check(engine, user, args.Kind, MaxSuggestionsFor(settings.ExtraSuggestion));
    for (const std::string& path : args.Files) {
      CheckedFile file;
      if (!file.Load(path, error)) {
        status = Fail(path, error);
        continue;
      }
      auto outcome = check.Check(file);
      if (outcome == TerminalCheck::Outcome::Failed) {
        status = kExitError;
        break;
      }
      if (outcome != TerminalCheck::Outcome::Abort && file.Changed() &&
          !file.Save(args.Backup, error))
        status = Fail(path, error);
      if (outcome != TerminalCheck::Outcome::Next) break;
    }
  }
  DestroyEngine(engine);
  return status;
}

}  // namespace lexmoor
