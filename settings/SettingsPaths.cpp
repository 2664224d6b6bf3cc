#include "SettingsPaths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "IniFile.h"

namespace lexmoor {

namespace {

constexpr const char* kMainDictNames[] = {"US_LARGE.DCT", "US_SMALL.DCT", "BRITISH.DCT"};
constexpr const char* kUserDictName = "CUSTOM.DCT";

std::string WithSlash(std::string dir) {
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

std::string HomeDir() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return "";
}

// $var, or ~/fallback when it is unset or empty.
std::string XdgDir(const char* var, const char* fallback) {
  const char* v = std::getenv(var);
  if (v && *v) return WithSlash(v);
  return WithSlash(HomeDir()) + fallback;
}

bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

std::string SettingsFilePath() {
  return XdgDir("XDG_CONFIG_HOME", ".config/") + "lexmoor/LXM.INI";
}

std::string UserDataDir() {
  return XdgDir("XDG_DATA_HOME", ".local/share/") + "lexmoor/";
}

std::string ProgramDir() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return "";
  return WithSlash(exe.parent_path().string());
}

bool FileExists(const std::string& path) {
  struct stat st;
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string DefaultUserDictDir(const std::string& programDir) {
  if (!programDir.empty() && access(programDir.c_str(), W_OK) == 0) return programDir;
  std::string dir = UserDataDir();
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return dir;
}

std::string FindMainDictName(const std::string& programDir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::string found[3];
  for (fs::directory_iterator it(programDir.empty() ? "." : programDir, ec), end; !ec && it != end;
       it.increment(ec)) {
    std::string name = it->path().filename().string();
    for (int k = 0; k < 3; ++k)
      if (found[k].empty() && SameNameIgnoringCase(name, kMainDictNames[k]) &&
          FileExists(programDir + name))
        found[k] = name;
  }
  for (const std::string& name : found)
    if (!name.empty()) return name;
  return kMainDictNames[0];
}

DictionaryPaths ResolveDictionaries(const IniFile& settings, const std::string& programDir) {
  std::string mainName = FindMainDictName(programDir);
  std::string userDir;
  if (settings.ReadInteger("POSITION", "Top", -1) != -1) {
    std::string main = settings.ReadString("DICTIONARY", "Main", "");
    if (!main.empty() && FileExists(programDir + main)) mainName = main;
    std::string user = settings.ReadString("DICTIONARY", "User", "");
    if (!user.empty() && FileExists(user + kUserDictName)) userDir = user;
  }
  // Only looked for when the settings name no directory: it may create one.
  if (userDir.empty()) userDir = DefaultUserDictDir(programDir);
  return DictionaryPaths{programDir + mainName, userDir + kUserDictName, userDir};
}

DictionaryPaths ResolveDictionaries() {
  return ResolveDictionaries(IniFile(SettingsFilePath()), ProgramDir());
}

}  // namespace lexmoor
