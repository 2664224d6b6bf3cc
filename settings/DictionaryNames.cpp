/*
 * Resolves the names people type to dictionary files, and lists the main dictionaries found in a
 * directory. One constant table holds the shipped files; DictionaryNames flattens it once into
 * name and file pairs, which both the name lookup and the listing walk. Typed names are folded to
 * lower case and file names to capitals before they are compared, so the table's spelling has to
 * keep to those two forms. FindNamedDictionary looks in the directory first and turns to the table
 * only when no file there has the name.
 */
#include "DictionaryNames.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string_view>

#include "SettingsPaths.h"
#include "lexmoor/Dictionary.h"

namespace lexmoor {

namespace {

// The cast matters: toupper is undefined for negative values, which the bytes of an accented UTF-8
// letter are wherever char is signed.
std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The file in dir whose name is `wanted` in capitals; empty when none is.
std::string FileIgnoringCase(const std::string& dir, const std::string& wanted) {
  namespace fs = std::filesystem;
  // With an error_code the iterator doesn't throw: a missing or unreadable directory ends the
  // loop, and the result is empty.
  std::error_code ec;
  for (fs::directory_iterator it(dir.empty() ? "." : dir, ec), end; !ec && it != end;
       it.increment(ec))
    if (Upper(it->path().filename().string()) == wanted && FileExists(it->path().string()))
      return it->path().string();
  return {};
}

// One shipped dictionary. File must be in capitals, and Names must be in the form Normal produces,
// with single blanks between them: a name written with "-" or "." would never match, and a double
// blank would add an empty name.
struct DictNames {
  const char* File;
  const char* Language;  // as a person reads it, in English
  const char* Locale;    // whose collation orders its words
  const char* Names;     // lower case, blank-separated; UTF-8 where a name has accents
};

// Language and locale codes, the English and the native names, and the names of ispell
// dictionaries that editors send (deutsch8, castellano, francais ...).
constexpr DictNames kDictNames[] = {
    {"US_LARGE.DCT", "English (United States, large)", "en_US",
     "en en_us american english american8 en_us_large"},
    {"US_SMALL.DCT", "English (United States, small)", "en_US", "en_us_small"},
    {"BRITISH.DCT", "English (United Kingdom)", "en_GB", "en_gb british english_gb british8"},
    {"CANADIAN.DCT", "English (Canada)", "en_CA", "en_ca canadian"},
    {"GERMAN.DCT", "German (Germany)", "de_DE",
     "de de_de de_at german deutsch deutsch8 ngerman german8"},
    {"SWISS_GERMAN.DCT", "German (Switzerland)", "de_CH",
     "de_ch swiss swissgerman swiss_german schweizerdeutsch"},
    {"FRENCH.DCT", "French", "fr_FR",
     "fr fr_fr fr_be fr_ca fr_ch french francais français francais8 francais7 français8"},
    {"SPANISH.DCT", "Spanish", "es_ES",
     "es es_es es_mx spanish castellano castellano8 espanol español espanol8"},
    {"ITALIAN.DCT", "Italian", "it_IT", "it it_it it_ch italian italiano"},
    {"PORTUGUESE.DCT", "Portuguese (Portugal)", "pt_PT", "pt pt_pt portuguese portugues português"},
    {"BRAZILIAN.DCT", "Portuguese (Brazil)", "pt_BR",
     "pt_br brazilian brasileiro brazilian_portuguese"},
    {"CATALAN.DCT", "Catalan", "ca_ES", "ca ca_es catalan catala català catala8"},
    {"GALICIAN.DCT", "Galician", "gl_ES", "gl gl_es galician galego"},
    {"DUTCH.DCT", "Dutch", "nl_NL", "nl nl_nl nl_be dutch nederlands nederlands8"},
    {"DANISH.DCT", "Danish", "da_DK", "da da_dk danish dansk"},
    {"SWEDISH.DCT", "Swedish", "sv_SE", "sv sv_se swedish svenska svenska8"},
    {"NORWEGIAN.DCT", "Norwegian (Bokmål)", "nb_NO",
     "nb nb_no no no_no norwegian norsk norsk7 bokmal bokmål bokmaal"},
    {"NYNORSK.DCT", "Norwegian (Nynorsk)", "nn_NO", "nn nn_no nynorsk"},
    {"FAROESE.DCT", "Faroese", "fo_FO", "fo fo_fo faroese foroyskt føroyskt foeroyskt"},
    {"IRISH.DCT", "Irish", "ga_IE", "ga ga_ie irish gaeilge"},
};

// Lower case ASCII, "_" for "-", without an encoding suffix such as ".UTF-8" or "@euro".
std::string Normal(std::string_view name) {
  // "de-DE.UTF-8" becomes "de_de". The cut at the first "." also turns "german.dct" into "german";
  // a name that starts with "." or "@" comes out empty.
  std::string out;
  for (char c : name) {
    if (c == '.' || c == '@') break;
    out += c == '-' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

}  // namespace

const std::vector<DictionaryName>& DictionaryNames() {
  // Built on the first call and kept until the program ends, so callers may hold on to the
  // reference.
  static const std::vector<DictionaryName> names = [] {
    std::vector<DictionaryName> rows;
    for (const DictNames& d : kDictNames) {
      std::string_view rest = d.Names;
      while (!rest.empty()) {
        // The last name has no blank after it: find gives npos, and the two min calls keep end and
        // the removal within rest. "en en_us" yields "en", drops 3 characters, then yields "en_us"
        // and drops the remaining 5.
        size_t end = std::min(rest.find(' '), rest.size());
        rows.push_back({std::string(rest.substr(0, end)), d.File});
        rest.remove_prefix(std::min(end + 1, rest.size()));
      }
    }
    return rows;
  }();
  return names;
}

namespace {
// Expects a bare file name, as a directory in front would prevent the match. The pointer leads
// into the constant table; null means not shipped.
const DictNames* ShippedDictionary(std::string_view File) {
  const std::string file = Upper(std::string(File));
  for (const DictNames& d : kDictNames)
    if (file == d.File) return &d;
  return nullptr;
}
}  // namespace

std::string DictionaryLanguage(std::string_view File) {
  const DictNames* d = ShippedDictionary(File);
  return d ? d->Language : "";
}

std::string DictionaryLocale(std::string_view File) {
  const DictNames* d = ShippedDictionary(File);
  return d ? d->Locale : "";
}

std::string DictFileForName(std::string_view Name) {
  std::string name = Normal(Name);
  if (name.empty()) return {};
  // The first match wins, so a name listed in two rows would go to the earlier one. "en-GB"
  // arrives here as "en_gb" and gives BRITISH.DCT.
  for (const DictionaryName& n : DictionaryNames())
    if (n.Name == name) return n.File;
  return {};
}

std::string FindNamedDictionary(const std::string& name, const std::string& programDir) {
  // Anything with a "/" is returned as it stands, without checking that the file exists.
  if (name.find('/') != std::string::npos) return name;
  if (name.empty()) return {};
  // "deutsch" is tried as DEUTSCH and DEUTSCH.DCT, and only then, through the table, as
  // GERMAN.DCT. The path returned has the file's spelling on disk.
  for (const std::string& file : {Upper(name), Upper(name) + ".DCT"})
    if (std::string found = FileIgnoringCase(programDir, file); !found.empty()) return found;
  if (std::string file = DictFileForName(name); !file.empty())
    return FileIgnoringCase(programDir, file);
  return {};
}

std::vector<InstalledDictionary> InstalledDictionaries(const std::string& programDir) {
  namespace fs = std::filesystem;
  std::vector<InstalledDictionary> found;
  std::error_code ec;
  for (fs::directory_iterator it(programDir.empty() ? "." : programDir, ec), end; !ec && it != end;
       it.increment(ec)) {
    std::string file = it->path().filename().string();
    // Dictionaries are the *.DCT files, as the configuration dialog offers them; any other
    // file (a program beside them, say) may hold bytes that read as a header.
    if (!Upper(file).ends_with(".DCT") || ReadDictKind(it->path().string()) != DictKind::Main)
      continue;
    // File keeps the spelling on disk; Names stays empty for a main dictionary that isn't in the
    // table.
    InstalledDictionary d{file, {}};
    for (const DictionaryName& n : DictionaryNames())
      if (Upper(n.File) == Upper(file)) d.Names.push_back(n.Name);
    found.push_back(std::move(d));
  }
  // Directory order is unspecified; sorting makes the list the same each time.
  std::sort(found.begin(), found.end(),
            [](const auto& a, const auto& b) { return a.File < b.File; });
  return found;
}

}  // namespace lexmoor
