// lxm -a (also lxm pipe), lxm -l and lxm -v: the modes for editors that speak the ispell
// pipe protocol.
#include <csignal>
#include <filesystem>
#include <iostream>

#include "CliSupport.h"
#include "DictNames.h"
#include "IniFile.h"
#include "Pipe.h"
#include "PipeArgs.h"
#include "SettingsPaths.h"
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
    "per line, and exits 0. Lines are UTF-8, or Windows-1252 when not valid UTF-8, and each\n"
    "is answered in its own encoding.\n"
    "  -d NAME           main dictionary: a file beside lxm (US_LARGE, GERMAN ...), a name\n"
    "                    of one (en_GB, de, deutsch ...: lxm dict list), or a path\n"
    "  -p FILE           user dictionary, created when missing\n"
    "  --kind typo|sound|best  suggestion kind (default: best); sound-alikes follow English\n"
    "                    spelling whatever the dictionary's language\n"
    "  --encoding=utf-8|cp1252  read and answer every line in that encoding\n"
    "  -W N              words of at most N characters count as known\n"
    "  -B -C -m -S -T X  accepted for ispell clients and ignored\n";

class EngineSpeller : public PipeSpeller {
 public:
  EngineSpeller(CEngine* engine, int16_t userHandle, SuggestKind kind, int maximum)
      : engine_(engine), userHandle_(userHandle), kind_(kind), maximum_(maximum) {}

  bool IsKnown(const std::string& word) override { return LookupWord(engine_, word); }
  std::vector<std::string> Suggest(const std::string& word) override {
    return SuggestOfKind(engine_, kind_, word, maximum_).Items();
  }
  void AddToUserDict(const std::string& word) override { AddUserWord(engine_, word, userHandle_); }

 private:
  CEngine* engine_;
  int16_t userHandle_;
  SuggestKind kind_;
  int maximum_;
};

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  return s;
}

// -d NAME: a path when it has a "/", else NAME, NAME.DCT or the file NAME stands for in the
// dictionary directory, the letter case of the file name not mattering. Empty when there is
// no such file.
std::string FindNamedDict(const std::string& name, const std::string& dir) {
  if (name.find('/') != std::string::npos) return name;
  namespace fs = std::filesystem;
  std::error_code ec;
  std::string wanted[] = {Upper(name), Upper(name) + ".DCT", DictFileForName(name)};
  for (const std::string& w : wanted)
    for (fs::directory_iterator it(dir.empty() ? "." : dir, ec), end; !ec && it != end;
         it.increment(ec))
      if (Upper(it->path().filename().string()) == w && FileExists(it->path().string()))
        return it->path().string();
  return {};
}

struct Opened {
  CEngine* Engine = nullptr;
  int16_t UserHandle = -1;
  ~Opened() { DestroyEngine(Engine); }
};

// False after writing the reason.
bool OpenDictionaries(const PipeArgs& args, const IniFile& settings, Opened& opened) {
  // Only resolved when needed: finding the user dictionary's default place may create it.
  DictionaryPaths paths;
  if (args.MainDict.empty() || args.UserDict.empty())
    paths = ResolveDictionaries(settings, ProgramDir());
  std::string main = paths.Main;
  if (!args.MainDict.empty()) {
    main = FindNamedDict(args.MainDict, ProgramDir());
    if (main.empty()) return Fail(args.MainDict, "no such dictionary in " + ProgramDir()), false;
  }
  CreateEngine(opened.Engine);
  if (!OpenMainOrFail(opened.Engine, main)) return false;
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
  // A client that closes its end makes writes fail; the loops then end quietly.
  std::signal(SIGPIPE, SIG_IGN);
  std::ios::sync_with_stdio(false);

  IniFile settings(SettingsFilePath());
  bool saved = settings.ReadInteger("POSITION", "Top", -1) != -1;
  bool extra = saved && settings.ReadBool("DICTIONARY", "ExtraSuggestion", false);
  // The pipe ranks by the best kind unless told otherwise; the settings' kind is the dialog's.
  SuggestKind kind = args.Kind;

  Opened opened;
  if (!OpenDictionaries(args, settings, opened)) return kExitError;
  EngineSpeller speller(opened.Engine, opened.UserHandle, kind, extra ? 20 : 10);
  if (args.RunMode == PipeArgs::Mode::List)
    ListUnknownWords(std::cin, std::cout, speller, args.Options);
  else
    ServePipe(std::cin, std::cout, speller, args.Options);
  return kExitOk;
}

}  // namespace lexmoor
