// lxm dict list: the main dictionaries that come with lxm and the names that choose them.
#include "CliSupport.h"
#include "DictionaryNames.h"
#include "SettingsPaths.h"

namespace lexmoor {

namespace {

constexpr const char* kListUsage =
    "Usage: lxm dict list\n"
    "Prints each main dictionary of lxm's dictionary folder, one a line: its file, then the\n"
    "names that choose it in -d, --main and the settings; the one the settings choose is\n"
    "marked *. The dictionary folder is ../share/lexmoor from lxm's own folder\n"
    "(PREFIX/share/lexmoor for PREFIX/bin/lxm), or lxm's own folder when there is none.\n";

}  // namespace

int DictListCommand(const Args& args) {
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    std::fputs(kListUsage, stdout);
    return kExitOk;
  }
  if (!args.empty()) return UsageError("dict list", "takes no arguments");
  std::string dir = ProgramDir();
  std::string chosen = ResolveDictionaries().MainName;
  Output out;
  for (const InstalledDictionary& d : InstalledDictionaries(dir)) {
    out.Add(d.File == chosen ? "* " : "  ");
    out.Add(d.File);
    for (const std::string& name : d.Names) out.Add(" " + name);
    out.Add("\n");
  }
  return kExitOk;
}

}  // namespace lexmoor
