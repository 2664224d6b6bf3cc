#include "DictNames.h"

#include <cctype>

namespace lexmoor {

namespace {

struct DictNames {
  const char* File;
  const char* Names;  // lower case, blank-separated; UTF-8 where a name has accents
};

// Language and locale codes, the English and the native names, and the names of ispell
// dictionaries that editors send (deutsch8, castellano, francais ...).
constexpr DictNames kDictNames[] = {
    {"US_LARGE.DCT", "en en_us american english american8 en_us_large"},
    {"US_SMALL.DCT", "en_us_small"},
    {"BRITISH.DCT", "en_gb british english_gb british8"},
    {"CANADIAN.DCT", "en_ca canadian"},
    {"GERMAN.DCT", "de de_de de_at german deutsch deutsch8 ngerman german8"},
    {"SWISS_GERMAN.DCT", "de_ch swiss swissgerman swiss_german schweizerdeutsch"},
    {"FRENCH.DCT",
     "fr fr_fr fr_be fr_ca fr_ch french francais français francais8 francais7 français8"},
    {"SPANISH.DCT", "es es_es es_mx spanish castellano castellano8 espanol español espanol8"},
    {"ITALIAN.DCT", "it it_it it_ch italian italiano"},
    {"PORTUGUESE.DCT", "pt pt_pt portuguese portugues português"},
    {"BRAZILIAN.DCT", "pt_br brazilian brasileiro brazilian_portuguese"},
    {"CATALAN.DCT", "ca ca_es catalan catala català catala8"},
    {"GALICIAN.DCT", "gl gl_es galician galego"},
    {"DUTCH.DCT", "nl nl_nl nl_be dutch nederlands nederlands8"},
    {"DANISH.DCT", "da da_dk danish dansk"},
    {"SWEDISH.DCT", "sv sv_se swedish svenska svenska8"},
    {"NORWEGIAN.DCT", "nb nb_no no no_no norwegian norsk norsk7 bokmal bokmål bokmaal"},
    {"NYNORSK.DCT", "nn nn_no nynorsk"},
    {"FAROESE.DCT", "fo fo_fo faroese foroyskt føroyskt foeroyskt"},
    {"IRISH.DCT", "ga ga_ie irish gaeilge"},
};

// Lower case ASCII, "_" for "-", without an encoding suffix such as ".UTF-8" or "@euro".
std::string Normal(std::string_view name) {
  std::string out;
  for (char c : name) {
    if (c == '.' || c == '@') break;
    out += c == '-' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

bool Holds(const char* names, const std::string& name) {
  std::string_view rest = names;
  while (!rest.empty()) {
    size_t end = rest.find(' ');
    if (rest.substr(0, end) == name) return true;
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return false;
}

}  // namespace

std::string DictFileForName(std::string_view Name) {
  std::string name = Normal(Name);
  if (name.empty()) return {};
  for (const DictNames& d : kDictNames)
    if (Holds(d.Names, name)) return d.File;
  return {};
}

std::string NamesOfDictFile(std::string_view File) {
  std::string file;
  for (char c : File) file += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const DictNames& d : kDictNames)
    if (file == d.File) return d.Names;
  return {};
}

}  // namespace lexmoor
