#include "suggest/FirstLetters.h"

#include <array>

namespace lexmoor {

namespace {

struct Row {
  std::string_view Firsts;   // characters sharing the row
  std::string_view Letters;  // tried in this order
};

// cp1252 bytes. Each accented letter is its own literal so that no hex escape runs on.
constexpr Row kRows[] = {
    {"A"
     "\xC0"
     "\xC1"
     "\xC2"
     "\xC3"
     "\xC4"
     "\xC5"
     "\xC6",
     "EDA"
     "\xC0"
     "\xC1"
     "\xC2"
     "\xC3"
     "\xC4"
     "\xC5"
     "\xC6"},
    {"B"
     "\xDF",
     "PVNB"
     "\xDF"},
    {"C"
     "\xC7"
     "\x8C",
     "SXVC"
     "\xC7"
     "\x8C"},
    {"D"
     "\xD0",
     "FD"
     "\xD0"},
    {"E"
     "\xC8"
     "\xC9"
     "\xCA"
     "\xCB",
     "IWRE"
     "\xC8"
     "\xC9"
     "\xCA"
     "\xCB"
     "\xCC"
     "\xCD"
     "\xCE"
     "\xCF"},
    {"F", "DGF"},
    {"G", "JG"},
    {"H", "JGH"},
    {"I"
     "\xCC"
     "\xCD"
     "\xCE"
     "\xCF",
     "EOUI"
     "\xC8"
     "\xC9"
     "\xCA"
     "\xCB"
     "\xCC"
     "\xCD"
     "\xCE"
     "\xCF"},
    {"J", "GJ"},
    {"K", "CLJK"},
    {"L", "KL"},
    {"M",
     "NM"
     "\xD1"},
    {"N"
     "\xD1",
     "MBN"
     "\xD1"},
    {"O"
     "\xD2"
     "\xD3"
     "\xD4"
     "\xD5"
     "\xD6",
     "PIO"
     "\xD2"
     "\xD3"
     "\xD4"
     "\xD5"
     "\xD6"
     "\xCC"
     "\xCD"
     "\xCE"
     "\xCF"},
    {"P"
     "\xDE",
     "BOP"
     "\xDE"},
    {"Q", "WQ"},
    {"R", "ETR"},
    {"S",
     "ACDS"
     "\x8A"
     "\x8C"},
    {"T", "YRT"},
    {"U"
     "\xD9"
     "\xDA"
     "\xDB"
     "\xDC",
     "YIU"
     "\xD9"
     "\xDA"
     "\xDB"
     "\xDC"},
    {"V",
     "BCV"
     "\xC7"
     "\x8C"},
    {"W", "QEW"},
    {"X", "CZX"},
    {"Y"
     "\x9F"
     "\xDD",
     "TUY"
     "\x9F"
     "\xDD"},
    {"Z", "XZ"},
};

// One character per possible byte, for the characters without a row.
constexpr std::array<char, 256> AllBytes() {
  std::array<char, 256> t{};
  for (int i = 0; i < 256; ++i) t[i] = static_cast<char>(i);
  return t;
}
constexpr std::array<char, 256> kAllBytes = AllBytes();

}  // namespace

std::string_view FirstLetterAlternatives(unsigned char c) {
  for (const Row& row : kRows)
    if (row.Firsts.find(static_cast<char>(c)) != std::string_view::npos) return row.Letters;
  return {&kAllBytes[c], 1};
}

}  // namespace lexmoor
