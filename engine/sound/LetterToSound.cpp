#include "sound/LetterToSound.h"

#include <array>
#include <cstring>

#include "lexmoor/CharTables.h"
#include "sound/PhonemeRules.h"

namespace lexmoor {

namespace {

// Accented letters, digits and ligatures read as the plain letter they sound like.
constexpr std::array<unsigned char, 256> Folding() {
  std::array<unsigned char, 256> t{};
  for (int c = 0; c < 256; ++c) t[c] = static_cast<unsigned char>(c);
  auto set = [&t](std::string_view chars, char to) {
    for (char c : chars) t[static_cast<unsigned char>(c)] = static_cast<unsigned char>(to);
  };
  auto range = [&t](int lo, int hi, char to) {
    for (int c = lo; c <= hi; ++c) t[c] = static_cast<unsigned char>(to);
  };
  set("0", 'O');
  set("17", 'I');
  set("2", 'L');
  set("349", 'G');
  set("5", 'S');
  set("68", 'B');
  set("\x8A"
      "\x9A",
      'S');
  set("\x8C"
      "\x9C",
      'C');
  set("\x9F"
      "\xDD"
      "\xFD"
      "\xFF",
      'Y');
  range(0xC0, 0xC6, 'A');
  range(0xE0, 0xE6, 'A');
  set("\xC7"
      "\xE7",
      'C');
  range(0xC8, 0xCB, 'E');
  range(0xE8, 0xEB, 'E');
  range(0xCC, 0xCF, 'I');
  range(0xEC, 0xEF, 'I');
  set("\xD0", 'D');
  set("\xD1"
      "\xF1",
      'N');
  range(0xD2, 0xD6, 'O');
  range(0xF2, 0xF6, 'O');
  set("\xD8"
      "\xF0"
      "\xF8",
      'O');
  range(0xD9, 0xDC, 'U');
  range(0xF9, 0xFC, 'U');
  set("\xDE"
      "\xFE",
      'P');
  set("\xDF", 'B');
  return t;
}
constexpr std::array<unsigned char, 256> kFolding = Folding();

bool IsVowel(char c) {
  return c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U';
}
bool IsConsonant(char c) {
  return !IsVowel(c);
}
bool IsVoiced(char c) {
  return c != 0 && std::strchr("BDGJLMNRVWZ", c) != nullptr;
}
bool IsFront(char c) {
  return c == 'E' || c == 'I' || c == 'Y';
}
bool IsPlain(char c) {
  return c == ' ' || (c >= 'A' && c <= 'Z');
}

// T with NUL outside positions 1..n.
char At(std::string_view t, int p) {
  return p >= 1 && p <= static_cast<int>(t.size()) ? t[static_cast<size_t>(p) - 1] : '\0';
}

bool StartsWithAt(std::string_view t, int p, std::string_view s) {
  for (size_t k = 0; k < s.size(); ++k)
    if (At(t, p + static_cast<int>(k)) != s[k]) return false;
  return true;
}

// Bounded or unbounded output of one translation.
struct Output {
  char* Fixed = nullptr;
  size_t Limit = 0;
  std::string* Grown = nullptr;
  size_t Length = 0;

  // False once a bounded output is full.
  bool Append(std::string_view s) {
    if (Grown) {
      Grown->append(s);
      return true;
    }
    for (size_t k = 0; k < s.size() && Length < Limit; ++k) Fixed[Length++] = s[k];
    return Length < Limit;
  }
};

void Translate(std::string_view t, Output& out) {
  int n = static_cast<int>(t.size());
  int pos = 1;
  while (pos <= n) {
    char c = t[static_cast<size_t>(pos) - 1];
    int k = c >= 'A' && c <= 'Z' ? RuleStart[c - 'A'] : 1;
    for (;; ++k) {
      const CPhonemeRule& rule = PhonemeRules[k - 1];
      std::string_view match = rule.Match;
      if (match.empty()) {  // the group ends: this character is silent
        ++pos;
        break;
      }
      if (StartsWithAt(t, pos, match) && MatchLeftContext(rule.Left, t, pos - 1) &&
          MatchRightContext(rule.Right, t, pos + static_cast<int>(match.size()))) {
        if (!out.Append(rule.Output)) return;
        pos += static_cast<int>(match.size());
        break;
      }
    }
  }
}

// Capitals, folded, with the closing blank.
void Prepare(std::string_view text, char* t) {
  for (size_t i = 0; i < text.size(); ++i)
    t[i] = static_cast<char>(kFolding[UpCaseChar(static_cast<unsigned char>(text[i]))]);
  t[text.size()] = ' ';
}

}  // namespace

bool MatchLeftContext(std::string_view Pattern, std::string_view T, int P) {
  for (size_t k = Pattern.size(); k-- > 0;) {
    char s = Pattern[k];
    char c = At(T, P);
    if (IsPlain(s)) {
      if (c != s) return false;
      --P;
    } else if (s == '#') {
      if (!IsVowel(c)) return false;
      --P;
      while (P >= 1 && IsVowel(At(T, P))) --P;
    } else if (s == ':') {
      while (P >= 1 && IsConsonant(At(T, P))) --P;
    } else if (s == '^' || s == '.' || s == '+') {
      bool ok = s == '^' ? IsConsonant(c) : s == '.' ? IsVoiced(c) : IsFront(c);
      if (!ok) return false;
      --P;
    } else {
      return false;
    }
  }
  return true;
}

bool MatchRightContext(std::string_view Pattern, std::string_view T, int P) {
  int n = static_cast<int>(T.size());
  for (char s : Pattern) {
    char c = At(T, P);
    if (IsPlain(s)) {
      if (c != s) return false;
      ++P;
    } else if (s == '#') {
      if (!IsVowel(c)) return false;
      ++P;
      while (P <= n && IsVowel(At(T, P))) ++P;
    } else if (s == ':') {
      while (P <= n && IsConsonant(At(T, P))) ++P;
    } else if (s == '^' || s == '.' || s == '+') {
      bool ok = s == '^' ? IsConsonant(c) : s == '.' ? IsVoiced(c) : IsFront(c);
      if (!ok) return false;
      ++P;
    } else if (s == '%') {
      if (StartsWithAt(T, P, "ER") || StartsWithAt(T, P, "ES") || StartsWithAt(T, P, "ED"))
        P += 2;
      else if (StartsWithAt(T, P, "ING") || StartsWithAt(T, P, "ELY"))
        P += 3;
      else if (c == 'E')
        P += 1;
      else
        return false;
    } else {
      return false;
    }
  }
  return true;
}

std::string WordToPhonemes(std::string_view Text) {
  std::string t(Text.size() + 1, ' ');
  Prepare(Text, t.data());
  std::string result;
  Output out;
  out.Grown = &result;
  Translate(t, out);
  return result;
}

size_t WordToPhonemes(std::string_view Text, char* Out, size_t Limit) {
  if (Limit == 0) return 0;
  char local[64];
  std::string grown;
  char* t = local;
  if (Text.size() + 1 > sizeof local) {
    grown.resize(Text.size() + 1);
    t = grown.data();
  }
  Prepare(Text, t);
  Output out;
  out.Fixed = Out;
  out.Limit = Limit;
  Translate({t, Text.size() + 1}, out);
  return out.Length;
}

}  // namespace lexmoor
