// lxm -a (also lxm pipe), lxm -l and lxm -v: the modes for editors that speak the ispell
// pipe protocol.
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <iostream>

#include "CliSupport.h"
#include "DictionaryNames.h"
#include "Pipe.h"
#include "PipeArgs.h"
#include "Settings.h"
#include "SettingsPaths.h"
#include "lexmoor/Cp1252.h"
#include "lexmoor/Dictionary.h"
#include "lexmoor/Suggestions.h"
#include "lexmoor/UserDict.h"

namespace lexmoor {

namespace {

constexpr const char* kUsage =
    "Usage: lxm -a [OPTIONS]   (also: lxm pipe [OPTIONS])\n"
    "       lxm -l [OPTIONS]\n"
    "       lxm -v | -vv\n"
    "Speaks the ispell pipe protocol on standard input and output, for editors that use an\n"
    "ispell-compatible spelling checker; -l prints the unknown words of standard input, one\n"
    "per line, and exits 0. One encoding holds for the whole run: the first line with a byte\n"
    "beyond ASCII decides it (UTF-8 when valid, else Windows-1252); until then no answer\n"
    "holds a character beyond ASCII.\n"
    "  -d NAME           main dictionary: a file of lxm's dictionary folder (US_LARGE,\n"
    "                    GERMAN ...), a name of one (english, en_GB, de, deutsch ...: lxm\n"
    "                    dict list), or a path\n"
    "  -p FILE           user dictionary, created when missing\n"
    "  --kind typo|sound|best  suggestion kind (default: best); sound-alikes follow English\n"
    "                    spelling whatever the dictionary's language\n"
    "  --encoding=utf-8|cp1252  read and answer every line in that encoding\n"
    "  -W N              words of at most N characters count as known\n"
    "  -t, --mode=tex    read the lines as TeX from the start (the + command does so later,\n"
    "                    - goes back to plain text): commands, their options, names such as\n"
    "                    labels and files, math and comments are skipped\n"
    "  -B -C -m -S -T X  accepted for ispell clients and ignored\n"
    "A line longer than 16 MiB is not checked: its answer is empty, standard error says so.\n";

class EngineSpeller : public PipeSpeller {
 public:
  EngineSpeller(CEngine* engine, int16_t userHandle, SuggestKind kind, int maximum)
      : engine_(engine), userHandle_(userHandle), kind_(kind), maximum_(maximum) {}

  // A line's answer is written once the whole line is checked; a long line must not keep
  // the work going after the client has gone.
  bool IsKnown(const std::string& word) override {
    if (++lookups_ % 4096 == 0) EndIfReaderGone();
    return LookupWord(engine_, word);
  }
  std::vector<std::string> Suggest(const std::string& word) override {
    EndIfReaderGone();
    return SuggestOfKind(engine_, kind_, word, maximum_).Items();
  }
  void Refuse(const std::string& what, const std::string& reason) override {
    Fail(Abbreviated(what), reason);
  }
  // A word that cannot be stored, or a file that cannot be written, is said on stderr; the
  // session goes on.
  void AddToUserDict(const std::string& word) override {
    if (WordRefusal why = CheckUserWord(engine_, word, userHandle_); why != WordRefusal::None) {
      Fail(Shown(word), std::string("not added: ") + RefusalReason(why));
      return;
    }
    AddUserWord(engine_, word, userHandle_);
    const CError& error = engine_->LastError;
    if (error.What == CError::Kind::FileFailed) Fail(error.FileName, error.Message);
    if (error.What == CError::Kind::WordRefused) Fail(Shown(word), "not added: " + error.Message);
  }

 private:
  // A word of any length as a message shows it; only its start is converted.
  static std::string Shown(const std::string& word) {
    return Abbreviated(Cp1252ToUtf8(std::string_view(word).substr(0, 64)));
  }

  CEngine* engine_;
  int16_t userHandle_;
  SuggestKind kind_;
  int maximum_;
  uint64_t lookups_ = 0;
};

struct Opened {
  EngineHandle Engine;
  int16_t UserHandle = -1;
};

// False after writing the reason.
bool OpenDictionaries(const PipeArgs& args, const Settings& settings, Opened& opened) {
  // Only resolved when needed: finding the user dictionary's default place may create it.
  DictionaryPaths paths;
  if (args.MainDict.empty() || args.UserDict.empty())
    paths = ResolveDictionaries(settings, ProgramDir());
  std::string main = paths.Main;
  if (!args.MainDict.empty()) {
    main = FindNamedDictionary(args.MainDict, ProgramDir());
    if (main.empty()) return FailNoSuchDictionary(args.MainDict);
  }
  if (!OpenMainToCheck(opened.Engine, main)) return false;
  std::string user = args.UserDict.empty() ? paths.User : args.UserDict;
  opened.UserHandle = OpenUserOrFail(opened.Engine, user, true);
  return opened.UserHandle >= 0;
}

}  // namespace

int PipeCommand(const Args& argv) {
  PipeArgs args;
  std::string error;
  if (!ParsePipeArgs(argv, args, error)) return UsageError("pipe", error);
  if (args.RunMode == PipeArgs::Mode::Help) {
    std::fputs(kUsage, stdout);
    return kExitOk;
  }
  if (args.RunMode == PipeArgs::Mode::Version) {
    std::fputs((PipeBanner() + "\n").c_str(), stdout);
    return kExitOk;
  }
  std::ios::sync_with_stdio(false);

  const Settings settings = ReadSettings();
  // The pipe ranks by the best kind unless told otherwise; the settings' kind is the dialog's.
  SuggestKind kind = args.Kind;

  Opened opened;
  if (!OpenDictionaries(args, settings, opened)) return kExitError;
  EngineSpeller speller(opened.Engine, opened.UserHandle, kind,
                        MaxSuggestionsFor(settings.ExtraSuggestion));
  if (args.RunMode == PipeArgs::Mode::List)
    ListUnknownWords(std::cin, std::cout, speller, args.Options);
  else
    ServePipe(std::cin, std::cout, speller, args.Options);
  // The loops end at the first write that fails (the client went away): that is an error.
  if (!std::cout) OutputFailed(errno);
  return kExitOk;
}

}  // namespace lexmoor
