// Where the settings file, the program's dictionaries and the user dictionary live, and the
// dictionaries the settings file names.
#pragma once

#include <string>

namespace lexmoor {

struct Settings;

// $XDG_CONFIG_HOME/lexmoor/LXM.INI, ~/.config/lexmoor/LXM.INI when that is unset or empty.
std::string SettingsFilePath();
// Directory of the running executable, ending in "/"; empty when it cannot be found.
std::string ExecutableDir();
// The folder of the dictionaries that come with the program, ending in "/": an installed
// program keeps them in ../share/lexmoor/ beside its bin folder; one run from where it was
// built, beside itself. ProgramDir() is that for the running executable.
std::string ProgramDir(const std::string& executableDir);
std::string ProgramDir();
// $XDG_DATA_HOME/lexmoor/ (~/.local/share/lexmoor/), ending in "/"; not created here.
std::string UserDataDir();
// programDir when it is writable and not an installed PREFIX/share/lexmoor/, else
// UserDataDir(), created when needed.
std::string DefaultUserDictDir(const std::string& programDir);
// The first of "US_LARGE.DCT", "US_SMALL.DCT", "BRITISH.DCT" in programDir (names compared
// ignoring letter case, the name as found there returned); "US_LARGE.DCT" when none is.
std::string FindMainDictName(const std::string& programDir);
// True when path names an existing regular file (a symbolic link to one counts).
bool FileExists(const std::string& path);

// The user dictionary's file name, in whichever directory it lives.
inline constexpr const char* kUserDictName = "CUSTOM.DCT";

// The user dictionary in userDictDir, joined as written: no "/" is put between.
std::string UserDictPath(const std::string& userDictDir);
// The main dictionary of that name in programDir.
std::string MainDictPath(const std::string& programDir, const std::string& mainDictName);

struct DictionaryPaths {
  std::string MainName;  // file name in the program's directory
  std::string Main;      // full path of the main dictionary
  std::string UserDir;
  std::string User;  // full path of the user dictionary, UserDictPath(UserDir)
};

// The settings' main dictionary when programDir holds it (by file name or by a name of
// DictionaryNames.h), else FindMainDictName; the settings'
// user directory when UserDictPath of it exists or it is a directory (ending in "/"), else
// DefaultUserDictDir (which may create one). The window and every lxm command take their
// dictionaries from here.
DictionaryPaths ResolveDictionaries(const Settings& settings, const std::string& programDir);
// The same for ReadSettings() and the directory of the running program.
DictionaryPaths ResolveDictionaries();

}  // namespace lexmoor
