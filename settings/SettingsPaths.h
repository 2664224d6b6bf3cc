// Where the settings file, the program's dictionaries and the user dictionary live, and the
// dictionaries the settings file names.
#pragma once

#include <string>

namespace lexmoor {

class IniFile;

// $XDG_CONFIG_HOME/lexmoor/LXM.INI, ~/.config/lexmoor/LXM.INI when that is unset or empty.
std::string SettingsFilePath();
// Directory of the running executable, ending in "/"; empty when it cannot be found.
std::string ProgramDir();
// $XDG_DATA_HOME/lexmoor/ (~/.local/share/lexmoor/), ending in "/"; not created here.
std::string UserDataDir();
// programDir when it is writable, else UserDataDir(), created when needed.
std::string DefaultUserDictDir(const std::string& programDir);
// The first of "US_LARGE.DCT", "US_SMALL.DCT", "BRITISH.DCT" in programDir (names compared
// ignoring letter case, the name as found there returned); "US_LARGE.DCT" when none is.
std::string FindMainDictName(const std::string& programDir);
// True when path names an existing regular file (a symbolic link to one counts).
bool FileExists(const std::string& path);

struct DictionaryPaths {
  std::string Main;  // full path of the main dictionary
  std::string User;  // full path of the user dictionary, UserDir + "CUSTOM.DCT"
  std::string UserDir;
};

// The defaults, then the settings' "DICTIONARY" keys when "POSITION"/"Top" is not -1: "Main"
// when programDir + value exists, "User" when value + "CUSTOM.DCT" exists (joined as written).
DictionaryPaths ResolveDictionaries(const IniFile& settings, const std::string& programDir);
// The same for the settings file and the directory of the running program.
DictionaryPaths ResolveDictionaries();

}  // namespace lexmoor
