#include "SettingsPaths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "DictionaryNames.h"
#include "Settings.h"

namespace lexmoor {

namespace {

constexpr const char* kMainDictNames[] = {"US_LARGE.DCT", "US_SMALL.DCT", "BRITISH.DCT"};
std::string HomeDir() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return "";
}

// $var, or ~/fallback when it is unset or empty.
std::string XdgDir(const char* var, const char* fallback) {
  const char* v = std::getenv(var);
  if (v && *v) return AsDirectory(v);
  return AsDirectory(HomeDir()) + fallback;
}

bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// PREFIX/share/lexmoor/ is the package's, even where this user (root) may write to it: a word
// added there would outlive the package's removal.
bool IsInstalledDataDir(const std::string& programDir) {
  std::filesystem::path dir = std::filesystem::path(programDir).lexically_normal();
  if (!dir.has_filename()) dir = dir.parent_path();
  return dir.filename() == "lexmoor" && dir.parent_path().filename() == "share";
}

}  // namespace

std::string SettingsFilePath() {
  return XdgDir("XDG_CONFIG_HOME", ".config/") + "lexmoor/LXM.INI";
}

std::string UserDataDir() {
  return XdgDir("XDG_DATA_HOME", ".local/share/") + "lexmoor/";
}

std::string ExecutableDir() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return "";
  return AsDirectory(exe.parent_path().string());
}

std::string ProgramDir(const std::string& executableDir) {
  namespace fs = std::filesystem;
  if (executableDir.empty()) return "";
  fs::path shared = (fs::path(executableDir) / ".." / "share" / "lexmoor").lexically_normal();
  std::error_code ec;
  return fs::is_directory(shared, ec) ? AsDirectory(shared.string()) : executableDir;
}

std::string ProgramDir() {
  return ProgramDir(ExecutableDir());
}

bool FileExists(const std::string& path) {
  struct stat st;
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string DefaultUserDictDir(const std::string& programDir) {
  if (!programDir.empty() && !IsInstalledDataDir(programDir) &&
      access(programDir.c_str(), W_OK) == 0)
    return programDir;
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

std::string UserDictPath(const std::string& userDictDir) {
  return userDictDir + kUserDictName;
}

std::string MainDictPath(const std::string& programDir, const std::string& mainDictName) {
  return programDir + mainDictName;
}

DictionaryPaths ResolveDictionaries(const Settings& settings, const std::string& programDir) {
  // The settings may name a dictionary as other programs do ("british").
  std::string named =
      settings.MainDictName.empty() || FileExists(MainDictPath(programDir, settings.MainDictName))
          ? settings.MainDictName
          : std::filesystem::path(FindNamedDictionary(settings.MainDictName, programDir))
                .filename()
                .string();
  std::string mainName = !named.empty() && FileExists(MainDictPath(programDir, named))
                             ? named
                             : FindMainDictName(programDir);
  const std::string& user = settings.UserDictDir;
  // A directory chosen before its dictionary exists is kept: the dictionary is made there
  // at its first use. The default is only looked for otherwise: it may create one.
  std::error_code ec;
  const bool chosenDir =
      !user.empty() && user.back() == '/' && std::filesystem::is_directory(user, ec);
  std::string userDir = !user.empty() && (FileExists(UserDictPath(user)) || chosenDir)
                            ? user
                            : DefaultUserDictDir(programDir);
  return DictionaryPaths{mainName, MainDictPath(programDir, mainName), userDir,
                         UserDictPath(userDir)};
}

DictionaryPaths ResolveDictionaries() {
  return ResolveDictionaries(ReadSettings(), ProgramDir());
}

}  // namespace lexmoor
