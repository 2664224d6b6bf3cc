#include "best/EditCostTable.h"

#include <array>
#include <cstring>

#include "best/EditCosts.h"
#include "lexmoor/CharTables.h"

namespace lexmoor {

namespace {

using Table = std::array<std::array<int16_t, 64>, 64>;

uint8_t CodeOf(char capital) {
  return LetterCode[static_cast<unsigned char>(capital)];
}

void Lower(Table& t, uint8_t a, uint8_t b, int16_t cost) {
  if (cost < t[a][b]) t[a][b] = t[b][a] = cost;
}

void AddAdjacentKeys(Table& t, const char* const* keyRows) {
  for (int r = 0; r < 3; ++r) {
    const char* row = keyRows[r];
    int n = static_cast<int>(std::strlen(row));
    for (int c = 0; c < n; ++c) {
      if (c + 1 < n) Lower(t, CodeOf(row[c]), CodeOf(row[c + 1]), kEditCosts.AdjacentKey);
      if (r == 2) continue;
      // Row r + 1 sits half a key to the right: its key c touches keys c and c + 1 above.
      const char* below = keyRows[r + 1];
      int m = static_cast<int>(std::strlen(below));
      for (int k = c - 1; k <= c; ++k) {
        if (k >= 0 && k < m) Lower(t, CodeOf(row[c]), CodeOf(below[k]), kEditCosts.AdjacentKey);
      }
    }
  }
}

// Two letters that differ by their accents alone, or one with an accent and one without.
void AddAccents(Table& t) {
  for (int a = 0; a < 64; ++a) {
    for (int b = 0; b < 64; ++b) {
      unsigned char x = Alphabet[a], y = Alphabet[b];
      if (a != b && BaseLetter(x) == BaseLetter(y) && (x != BaseLetter(x) || y != BaseLetter(y)))
        Lower(t, static_cast<uint8_t>(a), static_cast<uint8_t>(b), kAccentCost);
    }
  }
}

Table BuildTable(const CLanguageCosts& language) {
  Table t;
  for (int a = 0; a < 64; ++a) {
    for (int b = 0; b < 64; ++b) t[a][b] = a == b ? 0 : kEditCosts.Substitute;
  }
  for (int a = 0; a < 64; ++a) {
    for (int b = 0; b < 64; ++b) {
      if (a != b && IsVowelCode(static_cast<uint8_t>(a)) && IsVowelCode(static_cast<uint8_t>(b)))
        Lower(t, static_cast<uint8_t>(a), static_cast<uint8_t>(b), kEditCosts.VowelForVowel);
    }
  }
  AddAdjacentKeys(t, language.KeyRows);
  for (const char* pair : language.Confusables)
    Lower(t, CodeOf(pair[0]), CodeOf(pair[1]), kEditCosts.Confusable);
  if (language.CheapAccents) AddAccents(t);
  return t;
}

}  // namespace

bool IsVowelCode(uint8_t Code) {
  unsigned char c = Alphabet[Code & 63];
  return std::strchr("AEIOUY", c) != nullptr && c != 0;
}

int SubstituteCost(uint8_t Meant, uint8_t Typed) {
  return SubstituteCostsOf(Typed)[Meant & 63];
}

const int16_t* SubstituteCostsOf(uint8_t Typed, const CLanguageCosts& Language) {
  // By typed letter first, so that one typed letter's costs lie together.
  static const auto byTyped = [] {
    std::array<Table, kLanguageCount> tables;
    for (int k = 0; k < kLanguageCount; ++k) {
      Table meant = BuildTable(kLanguages[k]);
      for (int a = 0; a < 64; ++a) {
        for (int b = 0; b < 64; ++b) tables[static_cast<size_t>(k)][b][a] = meant[a][b];
      }
    }
    return tables;
  }();
  return byTyped[static_cast<size_t>(&Language - kLanguages)][Typed & 63].data();
}

}  // namespace lexmoor
