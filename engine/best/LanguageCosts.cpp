#include "best/LanguageCosts.h"

#include <string_view>

#include "best/KeyboardLayout.h"

namespace lexmoor {

namespace {

template <typename T, int N>
constexpr int CountOf(const T (&)[N]) {
  return N;
}

// Keyboards: the letter keys of each language's usual layout, by row.
const char* const kQwertz[3] = {"QWERTZUIOP\xDC", "ASDFGHJKL\xD6\xC4", "YXCVBNM"};
const char* const kAzerty[3] = {"AZERTYUIOP", "QSDFGHJKLM\xD9", "WXCVBN"};
const char* const kSpanishKeys[3] = {"QWERTYUIOP", "ASDFGHJKL\xD1", "ZXCVBNM"};
const char* const kItalianKeys[3] = {"QWERTYUIOP\xC8", "ASDFGHJKL\xD2\xC0\xD9", "ZXCVBNM"};
const char* const kPortugueseKeys[3] = {"QWERTYUIOP", "ASDFGHJKL\xC7", "ZXCVBNM"};
const char* const kDanishKeys[3] = {"QWERTYUIOP\xC5", "ASDFGHJKL\xC6\xD8", "ZXCVBNM"};
const char* const kNorwegianKeys[3] = {"QWERTYUIOP\xC5", "ASDFGHJKL\xD8\xC6", "ZXCVBNM"};
const char* const kSwedishKeys[3] = {"QWERTYUIOP\xC5", "ASDFGHJKL\xD6\xC4", "ZXCVBNM"};
const char* const kFaroeseKeys[3] = {"QWERTYUIOP\xC5\xD0", "ASDFGHJKL\xC6\xD8", "ZXCVBNM"};

// Letters that stand for one sound, or that writers of the language mix up.
const char* const kGermanPairs[] = {"FV",
                                    "PB",
                                    "TD",
                                    "KG",
                                    "SZ",
                                    "CK",
                                    "IY",
                                    "MN",
                                    "\xC4"
                                    "E"};
const char* const kFrenchPairs[] = {"CK", "CS", "SZ", "QK", "IY", "MN", "GJ"};
const char* const kSpanishPairs[] = {"BV", "CZ", "CS", "SZ", "GJ", "IY", "LY", "MN", "CK", "QK"};
const char* const kItalianPairs[] = {"CK", "QC", "SZ", "MN", "IJ"};
const char* const kPortuguesePairs[] = {"SZ", "CS", "\xC7S", "XS", "GJ", "MN", "LU", "IE"};
const char* const kCatalanPairs[] = {"BV", "SZ", "CS", "GJ", "MN", "\xC7S"};
const char* const kDutchPairs[] = {"FV", "SZ", "TD", "CK", "IY", "MN", "PB"};
const char* const kNordicPairs[] = {"CK", "SZ", "TD", "PB", "KG", "MN", "IY", "VW"};
const char* const kIrishPairs[] = {"MN", "TD", "PB", "CG"};

// Spellings of one sound, written for one another (both ways), by language.
const CSoundSpelling kGermanSpellings[] = {
    {"\xDF", "SS", 30}, {"\xDF", "S", 40},   {"\xC4", "AE", 30}, {"\xD6", "OE", 30},
    {"\xDC", "UE", 30}, {"TZ", "Z", 50},     {"CK", "K", 40},    {"IE", "I", 50},
    {"AH", "A", 50},    {"EH", "E", 50},     {"OH", "O", 50},    {"UH", "U", 50},
    {"IH", "I", 50},    {"DT", "T", 50},     {"TH", "T", 50},    {"PH", "F", 50},
    {"EI", "AI", 60},   {"\xC4U", "EU", 50}, {"CHS", "X", 60},   {"SCH", "SH", 50},
};
const CSoundSpelling kSwissGermanSpellings[] = {
    {"\xC4", "AE", 30}, {"\xD6", "OE", 30},  {"\xDC", "UE", 30}, {"TZ", "Z", 50},
    {"CK", "K", 40},    {"IE", "I", 50},     {"AH", "A", 50},    {"EH", "E", 50},
    {"OH", "O", 50},    {"DT", "T", 50},     {"TH", "T", 50},    {"PH", "F", 50},
    {"EI", "AI", 60},   {"\xC4U", "EU", 50}, {"SCH", "SH", 50},
};
const CSoundSpelling kFrenchSpellings[] = {
    {"EAU", "O", 50},   {"AU", "O", 50},    {"EAU", "AU", 40},  {"QU", "K", 50},
    {"QU", "C", 50},    {"PH", "F", 50},    {"AI", "E", 50},    {"AI", "\xC8", 40},
    {"EI", "\xC8", 50}, {"ER", "\xC9", 50}, {"EZ", "\xC9", 50}, {"AN", "EN", 50},
    {"AIN", "IN", 50},  {"EIN", "IN", 50},  {"OM", "ON", 50},   {"EM", "EN", 50},
    {"\xC7", "SS", 50}, {"\x8C", "OE", 30}, {"\xC6", "AE", 30}, {"TH", "T", 50},
    {"GE", "J", 60},    {"ILL", "Y", 60},
};
const CSoundSpelling kSpanishSpellings[] = {
    {"LL", "Y", 40},    {"QU", "K", 50},    {"QU", "C", 60}, {"GU", "G", 50},
    {"GE", "JE", 50},   {"GI", "JI", 50},   {"X", "J", 60},  {"X", "KS", 50},
    {"\xD1", "NI", 50}, {"\xD1", "NY", 50}, {"SC", "C", 50}, {"CC", "X", 60},
};
const CSoundSpelling kItalianSpellings[] = {
    {"GLI", "LI", 50}, {"GN", "NI", 50}, {"CH", "K", 50}, {"QU", "CU", 40},
    {"CQU", "QU", 40}, {"SC", "S", 50},  {"GH", "G", 50}, {"CI", "C", 50},
};
const CSoundSpelling kPortugueseSpellings[] = {
    {"SS", "\xC7", 50}, {"CH", "X", 50}, {"X", "S", 60},  {"LH", "LI", 50},    {"NH", "NI", 50},
    {"NH", "N", 50},    {"QU", "C", 60}, {"GU", "G", 50}, {"\xC3O", "AM", 50}, {"SC", "S", 50},
};
const CSoundSpelling kCatalanSpellings[] = {
    {"NY", "N", 50}, {"IG", "TX", 50}, {"TX", "CH", 50},
    {"QU", "C", 60}, {"GU", "G", 50},  {"\xC7", "SS", 50},
};
const CSoundSpelling kGalicianSpellings[] = {
    {"X", "S", 60}, {"QU", "C", 60}, {"GU", "G", 50}, {"\xD1", "NI", 50}, {"NH", "N", 50},
};
const CSoundSpelling kDutchSpellings[] = {
    {"IJ", "Y", 40}, {"IJ", "EI", 50}, {"OU", "AU", 50}, {"CH", "G", 60},
    {"DT", "T", 50}, {"DT", "D", 50},  {"UI", "OI", 60}, {"IE", "I", 50},
};
const CSoundSpelling kDanishNorwegianSpellings[] = {
    {"\xC6", "AE", 30}, {"\xD8", "OE", 30}, {"\xC5", "AA", 30}, {"HV", "V", 50},
    {"HJ", "J", 50},    {"SJ", "SK", 60},   {"KJ", "TJ", 60},
};
const CSoundSpelling kSwedishSpellings[] = {
    {"\xC4", "AE", 30}, {"\xD6", "OE", 30}, {"\xC5", "AA", 30}, {"SJ", "SK", 60}, {"TJ", "K", 60},
    {"HJ", "J", 50},    {"DJ", "J", 50},    {"LJ", "J", 50},    {"GJ", "J", 50},
};
const CSoundSpelling kFaroeseSpellings[] = {
    {"\xC6", "AE", 30}, {"\xD8", "OE", 30}, {"\xC5", "AA", 30}, {"\xD0", "D", 40}, {"HJ", "J", 50},
};

#define LEXMOOR_LIST(list) list, CountOf(list)

const CLanguageCosts kLanguages[kLanguageCount] = {
    {"en", kKeyRows, kConfusablePairs, kConfusablePairCount, kSoundSpellings, kSoundSpellingCount,
     false, true, 0},
    {"de", kQwertz, LEXMOOR_LIST(kGermanPairs), LEXMOOR_LIST(kGermanSpellings), true, false, 1},
    {"de_CH", kQwertz, LEXMOOR_LIST(kGermanPairs), LEXMOOR_LIST(kSwissGermanSpellings), true, false,
     2},
    {"fr", kAzerty, LEXMOOR_LIST(kFrenchPairs), LEXMOOR_LIST(kFrenchSpellings), true, false, 3},
    {"es", kSpanishKeys, LEXMOOR_LIST(kSpanishPairs), LEXMOOR_LIST(kSpanishSpellings), true, false,
     4},
    {"it", kItalianKeys, LEXMOOR_LIST(kItalianPairs), LEXMOOR_LIST(kItalianSpellings), true, false,
     5},
    {"pt pt_BR", kPortugueseKeys, LEXMOOR_LIST(kPortuguesePairs),
     LEXMOOR_LIST(kPortugueseSpellings), true, false, 6},
    {"ca", kSpanishKeys, LEXMOOR_LIST(kCatalanPairs), LEXMOOR_LIST(kCatalanSpellings), true, false,
     7},
    {"gl", kSpanishKeys, LEXMOOR_LIST(kSpanishPairs), LEXMOOR_LIST(kGalicianSpellings), true, false,
     8},
    {"nl", kKeyRows, LEXMOOR_LIST(kDutchPairs), LEXMOOR_LIST(kDutchSpellings), true, false, 9},
    {"da", kDanishKeys, LEXMOOR_LIST(kNordicPairs), LEXMOOR_LIST(kDanishNorwegianSpellings), true,
     false, 10},
    {"nb nn no", kNorwegianKeys, LEXMOOR_LIST(kNordicPairs),
     LEXMOOR_LIST(kDanishNorwegianSpellings), true, false, 11},
    {"sv", kSwedishKeys, LEXMOOR_LIST(kNordicPairs), LEXMOOR_LIST(kSwedishSpellings), true, false,
     12},
    {"fo", kFaroeseKeys, LEXMOOR_LIST(kNordicPairs), LEXMOOR_LIST(kFaroeseSpellings), true, false,
     13},
    {"ga", kKeyRows, LEXMOOR_LIST(kIrishPairs), nullptr, 0, true, false, 14},
};

#undef LEXMOOR_LIST

const CLanguageCosts* Serving(std::string_view code) {
  for (const CLanguageCosts& l : kLanguages) {
    std::string_view codes = l.Codes;
    for (size_t at = 0; at <= codes.size();) {
      size_t end = std::min(codes.find(' ', at), codes.size());
      if (codes.substr(at, end - at) == code) return &l;
      at = end + 1;
    }
  }
  return nullptr;
}

}  // namespace

const CLanguageCosts& LanguageCostsFor(const std::string& Code) {
  if (const CLanguageCosts* l = Serving(Code)) return *l;
  if (const CLanguageCosts* l = Serving(std::string_view(Code).substr(0, Code.find('_'))))
    return *l;
  return kLanguages[0];
}

const CLanguageCosts& EnglishCosts() {
  return kLanguages[0];
}

const CLanguageCosts& LanguageCostsAt(int Index) {
  return kLanguages[Index];
}

unsigned char BaseLetter(unsigned char Capital) {
  // Capitals 0xC0..0xDD by their letter without the accent; '.' where there is none.
  static constexpr char kBases[] = "AAAAAA.CEEEEIIII.NOOOOO.OUUUUY";
  if (Capital == 0x8A) return 'S';
  if (Capital == 0x9F) return 'Y';
  if (Capital >= 0xC0 && Capital <= 0xDD && kBases[Capital - 0xC0] != '.')
    return static_cast<unsigned char>(kBases[Capital - 0xC0]);
  return Capital;
}

}  // namespace lexmoor
