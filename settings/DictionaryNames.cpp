#include "DictionaryNames.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "SettingsPaths.h"
#include "lexmoor/Dictionary.h"

namespace lexmoor {

namespace {

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The file in dir whose name is `wanted` in capitals; empty when none is.
std::string FileIgnoringCase(const std::string& dir, const std::string& wanted) {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (fs::directory_iterator it(dir.empty() ? "." : dir, ec), end; !ec && it != end;
       it.increment(ec))
    if (Upper(it->path().filename().string()) == wanted && FileExists(it->path().string()))
      return it->path().string();
  return {};
}

}  // namespace

const std::vector<DictionaryName>& DictionaryNames() {
  // One row per name; a language's names go together.
  static const std::vector<DictionaryName> names = {
      {"english", "US_LARGE.DCT"}, {"american", "US_LARGE.DCT"}, {"en", "US_LARGE.DCT"},
      {"en_US", "US_LARGE.DCT"},   {"en-US", "US_LARGE.DCT"},    {"british", "BRITISH.DCT"},
      {"en_GB", "BRITISH.DCT"},    {"en-GB", "BRITISH.DCT"},
  };
  return names;
}

std::string FindNamedDictionary(const std::string& name, const std::string& programDir) {
  if (name.find('/') != std::string::npos) return name;
  if (name.empty()) return {};
  for (const std::string& file : {Upper(name), Upper(name) + ".DCT"})
    if (std::string found = FileIgnoringCase(programDir, file); !found.empty()) return found;
  for (const DictionaryName& n : DictionaryNames())
    if (Upper(n.Name) == Upper(name)) return FileIgnoringCase(programDir, Upper(n.File));
  return {};
}

std::vector<InstalledDictionary> InstalledDictionaries(const std::string& programDir) {
  namespace fs = std::filesystem;
  std::vector<InstalledDictionary> found;
  std::error_code ec;
  for (fs::directory_iterator it(programDir.empty() ? "." : programDir, ec), end; !ec && it != end;
       it.increment(ec)) {
    std::string file = it->path().filename().string();
    if (ReadDictKind(it->path().string()) != DictKind::Main) continue;
    InstalledDictionary d{file, {}};
    for (const DictionaryName& n : DictionaryNames())
      if (Upper(n.File) == Upper(file)) d.Names.push_back(n.Name);
    found.push_back(std::move(d));
  }
  std::sort(found.begin(), found.end(),
            [](const auto& a, const auto& b) { return a.File < b.File; });
  return found;
}

}  // namespace lexmoor
