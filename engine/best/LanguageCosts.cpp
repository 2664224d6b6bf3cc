#include "best/LanguageCosts.h"

#include <algorithm>
#include <string_view>

namespace lexmoor {

namespace {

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
