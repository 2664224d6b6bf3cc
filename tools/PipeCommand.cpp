#include "PipeCommand.h"

#include <csignal>
#include <filesystem>
#include <iostream>

#include "BestSuggest.h"
#include "Dictionary.h"
#include "IniFile.h"
#include "Pipe.h"
#include "PipeArgs.h"
#include "SettingsPaths.h"
#include "Suggestions.h"
#include "UserDict.h"

namespace {

class EngineSpeller : public PipeSpeller {
 public:
  EngineSpeller(CEngine* engine, int16_t userHandle, SuggestKind kind, int maximum)
      : engine_(engine), userHandle_(userHandle), kind_(kind), maximum_(maximum) {}

  bool IsKnown(const std::string& word) override { return LookupWord(engine_, word); }
  std::vector<std::string> Suggest(const std::string& word) override {
    switch (kind_) {
      case SuggestKind::Sound:
        return SuggestPhoneme(engine_, word, maximum_).Items();
      case SuggestKind::Best:
        return SuggestBest(engine_, word, maximum_).Items();
      case SuggestKind::Typo:
        break;
    }
    return SuggestCloseMatch(engine_, word, maximum_).Items();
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

// -d NAME: a path when it has a "/", else NAME or NAME.DCT in the dictionary directory, the
// letter case of the file name not mattering. Empty when there is no such file.
std::string FindNamedDict(const std::string& name, const std::string& dir) {
  if (name.find('/') != std::string::npos) return name;
  namespace fs = std::filesystem;
  std::error_code ec;
  std::string wanted[] = {Upper(name), Upper(name) + ".DCT"};
  for (const std::string& w : wanted)
    for (fs::directory_iterator it(dir.empty() ? "." : dir, ec), end; !ec && it != end;
         it.increment(ec))
      if (Upper(it->path().filename().string()) == w && FileExists(it->path().string()))
        return it->path().string();
  return {};
}

// The user dictionary, created when there is no file of that name; -1 with a reason.
int16_t OpenOrCreateUserDict(CEngine* engine, const std::string& path, std::string& error) {
  int16_t handle = OpenUserDict(engine, path);
  if (handle >= 0) return handle;
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) {
    error = "cannot open user dictionary " + path + ": not a writable user dictionary";
    return -1;
  }
  StringList none;
  handle = CreateUserDict(engine, path, none);
  if (handle < 0) error = "cannot create user dictionary " + path;
  return handle;
}

struct Opened {
  CEngine* Engine = nullptr;
  int16_t UserHandle = -1;
  ~Opened() { DestroyEngine(Engine); }
};

bool OpenDictionaries(const PipeArgs& args, const IniFile& settings, Opened& opened,
                      std::string& error) {
  // Only resolved when needed: finding the user dictionary's default place may create it.
  DictionaryPaths paths;
  if (args.MainDict.empty() || args.UserDict.empty())
    paths = ResolveDictionaries(settings, ProgramDir());
  std::string main = paths.Main;
  if (!args.MainDict.empty()) {
    main = FindNamedDict(args.MainDict, ProgramDir());
    if (main.empty()) return error = "no dictionary named " + args.MainDict, false;
  }
  CreateEngine(opened.Engine);
  if (!OpenMainDict(opened.Engine, main)) {
    std::error_code ec;
    bool exists = std::filesystem::exists(main, ec);
    error = "cannot open main dictionary " + main +
            (exists ? ": not a main dictionary file" : ": no such file");
    return false;
  }
  std::string user = args.UserDict.empty() ? paths.User : args.UserDict;
  opened.UserHandle = OpenOrCreateUserDict(opened.Engine, user, error);
  return opened.UserHandle >= 0;
}

}  // namespace

int RunPipeCommand(const std::vector<std::string>& argv) {
  PipeArgs args;
  std::string error;
  if (!ParsePipeArgs(argv, args, error)) {
    std::cerr << "lxm: " << error << '\n';
    return 2;
  }
  if (args.RunMode == PipeArgs::Mode::Version) {
    std::cout << PipeBanner() << '\n';
    return 0;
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
  if (!OpenDictionaries(args, settings, opened, error)) {
    std::cerr << "lxm: " << error << '\n';
    return 1;
  }
  EngineSpeller speller(opened.Engine, opened.UserHandle, kind, extra ? 20 : 10);
  if (args.RunMode == PipeArgs::Mode::List)
    ListUnknownWords(std::cin, std::cout, speller, args.Options);
  else
    ServePipe(std::cin, std::cout, speller, args.Options);
  return 0;
}
