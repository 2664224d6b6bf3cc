// The names other programs give dictionaries (english, en_GB, ...), mapped to the main
// dictionary files, and the lookup of a dictionary a user names: -d, --main and the
// settings all find their file here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lexmoor {

struct DictionaryName {
  std::string Name;  // lower case, "_" between language and country
  std::string File;  // a main dictionary in the program's directory
};

// Every name this program answers to besides the file names, in the order listed.
const std::vector<DictionaryName>& DictionaryNames();

// The language of a shipped dictionary by its file name, letter case not mattering
// ("English (United Kingdom)" for "british.dct"); empty for a file this program does not know.
std::string DictionaryLanguage(std::string_view File);
// Its locale ("de_CH"), whose collation orders its words; empty for a file not known.
std::string DictionaryLocale(std::string_view File);
// The file name of the shipped dictionary that Name stands for ("GERMAN.DCT"), letter case,
// "-" for "_" and an encoding suffix (".UTF-8", "@euro") not mattering; empty when it names
// none.
std::string DictFileForName(std::string_view Name);
// The file of a named dictionary: a path when it holds a "/", else the file of that name in
// programDir (with or without ".DCT", letter case not mattering), else the file a known
// name stands for. Empty when there is no such file.
std::string FindNamedDictionary(const std::string& name, const std::string& programDir);

// The main dictionaries in programDir: file name and the names that stand for it.
struct InstalledDictionary {
  std::string File;
  std::vector<std::string> Names;
};
std::vector<InstalledDictionary> InstalledDictionaries(const std::string& programDir);

}  // namespace lexmoor
