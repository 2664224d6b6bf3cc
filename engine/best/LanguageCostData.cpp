// The costs of each language the best kind knows: keyboards, letters and spellings written for
// one another. English, first, keeps the tables of EditCosts and KeyboardLayout.
#include "best/KeyboardLayout.h"
#include "best/LanguageCosts.h"

namespace lexmoor {

namespace {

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
const char* const kGermanPairs[] = {"FV", "PB", "TD", "KG", "SZ", "CK", "IY", "MN", "\xC4\x45"};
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

}  // namespace

const CLanguageCosts kLanguages[kLanguageCount] = {
    {"en",
     kKeyRows,
     {kConfusablePairs, static_cast<size_t>(kConfusablePairCount)},
     {kSoundSpellings, static_cast<size_t>(kSoundSpellingCount)},
     false,
     true},
    {"de", kQwertz, kGermanPairs, kGermanSpellings, true, false},
    {"de_CH", kQwertz, kGermanPairs, kSwissGermanSpellings, true, false},
    {"fr", kAzerty, kFrenchPairs, kFrenchSpellings, true, false},
    {"es", kSpanishKeys, kSpanishPairs, kSpanishSpellings, true, false},
    {"it", kItalianKeys, kItalianPairs, kItalianSpellings, true, false},
    {"pt pt_BR", kPortugueseKeys, kPortuguesePairs, kPortugueseSpellings, true, false},
    {"ca", kSpanishKeys, kCatalanPairs, kCatalanSpellings, true, false},
    {"gl", kSpanishKeys, kSpanishPairs, kGalicianSpellings, true, false},
    {"nl", kKeyRows, kDutchPairs, kDutchSpellings, true, false},
    {"da", kDanishKeys, kNordicPairs, kDanishNorwegianSpellings, true, false},
    {"nb nn no", kNorwegianKeys, kNordicPairs, kDanishNorwegianSpellings, true, false},
    {"sv", kSwedishKeys, kNordicPairs, kSwedishSpellings, true, false},
    {"fo", kFaroeseKeys, kNordicPairs, kFaroeseSpellings, true, false},
    {"ga", kKeyRows, kIrishPairs, {}, true, false},
};

}  // namespace lexmoor
