#include "sound/LetterToSound.h"

#include <array>
#include <bit>
#include <cstring>
#include <string>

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

// What the contexts ask of a character, one bit each.
enum : uint8_t { kVowel = 1, kVoiced = 2, kFront = 4 };
constexpr std::array<uint8_t, 256> SoundClasses() {
  std::array<uint8_t, 256> t{};
  for (char c : std::string_view("AEIOU")) t[static_cast<unsigned char>(c)] |= kVowel;
  for (char c : std::string_view("BDGJLMNRVWZ")) t[static_cast<unsigned char>(c)] |= kVoiced;
  for (char c : std::string_view("EIY")) t[static_cast<unsigned char>(c)] |= kFront;
  return t;
}
constexpr std::array<uint8_t, 256> kSoundClass = SoundClasses();

bool Is(char c, uint8_t Class) {
  return kSoundClass[static_cast<unsigned char>(c)] & Class;
}
bool IsVowel(char c) {
  return Is(c, kVowel);
}
bool IsConsonant(char c) {
  return !IsVowel(c);
}
bool IsPlain(char c) {
  return c == ' ' || (c >= 'A' && c <= 'Z');
}

// How far outside a text the tests may read: a context steps at most three places a symbol
// past the match, and no context has more than five symbols.
constexpr int kMargin = 24;

// A text read by the translation: positions 1..Size, NUL outside. The text lies between
// kMargin NULs on either side (see PaddedText), so reading it needs no bounds test.
struct Reader {
  const char* T;
  int Size;

  char At(int p) const { return T[p - 1]; }
};

// Room for a text of Size characters with the margins a Reader needs, NUL-filled.
class PaddedText {
 public:
  explicit PaddedText(size_t Size) {
    if (Size + 2 * kMargin > sizeof local_) {
      grown_.assign(Size + 2 * kMargin, '\0');
      base_ = grown_.data();
    } else {
      std::memset(local_, 0, kMargin);
      std::memset(local_ + kMargin + Size, 0, kMargin);
    }
  }
  char* Text() { return base_ + kMargin; }

 private:
  char local_[128];
  std::string grown_;
  char* base_ = local_;
};

bool StartsWithAt(Reader& t, int p, std::string_view s) {
  for (size_t k = 0; k < s.size(); ++k)
    if (t.At(p + static_cast<int>(k)) != s[k]) return false;
  return true;
}

bool MatchLeft(std::string_view Pattern, Reader& T, int P) {
  for (size_t k = Pattern.size(); k-- > 0;) {
    char s = Pattern[k];
    char c = T.At(P);
    switch (s) {
      case '#':
        if (!IsVowel(c)) return false;
        --P;
        if (k == 0) return true;  // as on the right
        while (P >= 1 && IsVowel(T.At(P))) --P;
        break;
      case ':':
        while (P >= 1 && IsConsonant(T.At(P))) --P;
        break;
      case '^':
        if (IsVowel(c)) return false;
        --P;
        break;
      case '.':
        if (!Is(c, kVoiced)) return false;
        --P;
        break;
      case '+':
        if (!Is(c, kFront)) return false;
        --P;
        break;
      default:
        if (!IsPlain(s) || c != s) return false;
        --P;
    }
  }
  return true;
}

bool MatchRight(std::string_view Pattern, Reader& T, int P) {
  int n = T.Size;
  for (const char& s : Pattern) {
    char c = T.At(P);
    switch (s) {
      case '#':
        if (!IsVowel(c)) return false;
        ++P;
        if (&s == &Pattern.back()) return true;  // the vowels after it decide nothing
        while (P <= n && IsVowel(T.At(P))) ++P;
        break;
      case ':':
        while (P <= n && IsConsonant(T.At(P))) ++P;
        break;
      case '^':
        if (IsVowel(c)) return false;
        ++P;
        break;
      case '.':
        if (!Is(c, kVoiced)) return false;
        ++P;
        break;
      case '+':
        if (!Is(c, kFront)) return false;
        ++P;
        break;
      case '%':
        if (StartsWithAt(T, P, "ER") || StartsWithAt(T, P, "ES") || StartsWithAt(T, P, "ED"))
          P += 2;
        else if (StartsWithAt(T, P, "ING") || StartsWithAt(T, P, "ELY"))
          P += 3;
        else if (c == 'E')
          P += 1;
        else
          return false;
        break;
      default:
        if (!IsPlain(s) || c != s) return false;
        ++P;
    }
  }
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

bool Applies(const CPhonemeRule& Rule, Reader& t, int pos) {
  return StartsWithAt(t, pos, Rule.Match) && MatchLeft(Rule.Left, t, pos - 1) &&
         MatchRight(Rule.Right, t, pos + static_cast<int>(Rule.Match.size()));
}

// The first rule of the group of the character at pos that applies there; null when none does
// (the character is silent). Rules that the characters beside pos rule out are passed over, and
// those they alone decide are taken without testing.
const CPhonemeRule* RuleAt(Reader& t, int pos) {
  char c = t.T[pos - 1];
  if (c < 'A' || c > 'Z') {
    for (int k = 1;; ++k) {
      const CPhonemeRule& rule = PhonemeRules[k - 1];
      if (rule.Match.empty()) return nullptr;
      if (Applies(rule, t, pos)) return &rule;
    }
  }
  int letter = c - 'A';
  uint64_t m =
      PrevRules[letter][RuleClass(t.At(pos - 1))] & NextRules[letter][RuleClass(t.At(pos + 1))];
  int first = RuleStart[letter] - 1;
  for (; m; m &= m - 1) {
    int n = first + std::countr_zero(m);
    const CPhonemeRule& rule = PhonemeRules[n];
    if (rule.Match.empty()) return nullptr;
    uint8_t settled = RuleChecks[n];
    int after = pos + static_cast<int>(rule.Match.size());
    if ((settled & kMatchSettled || StartsWithAt(t, pos, rule.Match)) &&
        (settled & kLeftSettled || MatchLeft(rule.Left, t, pos - 1)) &&
        (settled & kRightSettled || MatchRight(rule.Right, t, after)))
      return &rule;
  }
  return nullptr;
}

void Translate(Reader& t, Output& out) {
  int pos = 1;
  while (pos <= t.Size) {
    const CPhonemeRule* rule = RuleAt(t, pos);
    if (!rule) {
      ++pos;
      continue;
    }
    if (!out.Append(rule->Output)) return;
    pos += static_cast<int>(rule->Match.size());
  }
}

// Capitals, folded, with the closing blank.
constexpr std::array<unsigned char, 256> FoldedCapitals() {
  std::array<unsigned char, 256> t{};
  for (int c = 0; c < 256; ++c) t[c] = kFolding[UpCaseChar(static_cast<unsigned char>(c))];
  return t;
}
constexpr std::array<unsigned char, 256> kFoldedCapital = FoldedCapitals();

void Prepare(std::string_view text, char* t) {
  for (size_t i = 0; i < text.size(); ++i)
    t[i] = static_cast<char>(kFoldedCapital[static_cast<unsigned char>(text[i])]);
  t[text.size()] = ' ';
}

void TranslateAll(std::string_view t, Output& out) {
  Reader r{t.data(), static_cast<int>(t.size())};
  Translate(r, out);
}

}  // namespace

bool MatchLeftContext(std::string_view Pattern, std::string_view T, int P) {
  PaddedText padded(T.size());
  std::memcpy(padded.Text(), T.data(), T.size());
  Reader r{padded.Text(), static_cast<int>(T.size())};
  return MatchLeft(Pattern, r, P);
}

bool MatchRightContext(std::string_view Pattern, std::string_view T, int P) {
  PaddedText padded(T.size());
  std::memcpy(padded.Text(), T.data(), T.size());
  Reader r{padded.Text(), static_cast<int>(T.size())};
  return MatchRight(Pattern, r, P);
}

std::string WordToPhonemes(std::string_view Text) {
  PaddedText t(Text.size() + 1);
  Prepare(Text, t.Text());
  std::string result;
  Output out;
  out.Grown = &result;
  TranslateAll({t.Text(), Text.size() + 1}, out);
  return result;
}

size_t WordToPhonemes(std::string_view Text, char* Out, size_t Limit) {
  if (Limit == 0) return 0;
  PaddedText t(Text.size() + 1);
  Prepare(Text, t.Text());
  Output out;
  out.Fixed = Out;
  out.Limit = Limit;
  TranslateAll({t.Text(), Text.size() + 1}, out);
  return out.Length;
}

}  // namespace lexmoor
