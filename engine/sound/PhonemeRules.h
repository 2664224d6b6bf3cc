// The letter-to-sound rule table and its index by first letter.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace lexmoor {

// One context rule: Match, when Left matches before it and Right after it, gives Output.
// A record with all four texts empty closes a group.
struct CPhonemeRule {
  std::string_view Left;
  std::string_view Match;
  std::string_view Right;
  std::string_view Output;
};

constexpr int kPhonemeRuleCount = 381;
// Rule n (counted from 1) is PhonemeRules[n - 1]: the punctuation group, then A to Z.
extern const CPhonemeRule PhonemeRules[kPhonemeRuleCount];

// RuleStart[L - 'A']: number (from 1) of the first rule whose Match begins with L, or -1.
// Derived from the table at compile time, beside it.
extern const std::array<int16_t, 26> RuleStart;

constexpr std::array<int16_t, 26> FirstRuleOfEachLetter(
    const CPhonemeRule (&Rules)[kPhonemeRuleCount]) {
  std::array<int16_t, 26> start{};
  for (int letter = 0; letter < 26; ++letter) {
    start[letter] = -1;
    for (int n = 0; n < kPhonemeRuleCount; ++n) {
      if (Rules[n].Match.starts_with(static_cast<char>('A' + letter))) {
        start[letter] = static_cast<int16_t>(n + 1);
        break;
      }
    }
  }
  return start;
}

// The rules of a letter's group that can apply beside a given character, judged by that one
// character: NextRules by the character after the letter (against the second character of
// Match, or for a one-letter Match the first place of Right), PrevRules by the character before
// it (against the last place of Left). Bit i stands for the group's rule i; its closing record
// is always set. Indexed [L - 'A'][class of the character] (see RuleClass).
constexpr int kRuleClasses = 29;
using CRuleMasks = std::array<std::array<uint64_t, kRuleClasses>, 26>;
extern const CRuleMasks NextRules;
extern const CRuleMasks PrevRules;

// A letter, the blank, the apostrophe, or anything else (characters that all pass and fail the
// same context tests).
constexpr int RuleClass(char c) {
  return c >= 'A' && c <= 'Z' ? c - 'A' : c == ' ' ? 26 : c == '\'' ? 27 : 28;
}

// Whether a character of class Class passes the test of the context place Symbol nearest the
// match (Right: a right context's first place, else a left context's last), as MatchLeftContext
// and MatchRightContext test it. Exact for every place but a right context's %.
constexpr bool ClassFits(char Symbol, int Class, bool Right) {
  char c = static_cast<char>(Class < 26 ? 'A' + Class : Class == 26 ? ' ' : 0);
  bool vowel = c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U';
  switch (Symbol) {
    case '#':
      return vowel;
    case '^':
      return !vowel;
    case '.':
      return c != 0 && std::string_view("BDGJLMNRVWZ").find(c) != std::string_view::npos;
    case '+':
      return c == 'E' || c == 'I' || c == 'Y';
    case '%':
      return Right && (c == 'E' || c == 'I');
    case ':':
      return true;
    default:
      return (Symbol == ' ' || (Symbol >= 'A' && Symbol <= 'Z')) && c == Symbol;
  }
}

constexpr CRuleMasks RuleMasks(const CPhonemeRule (&Rules)[kPhonemeRuleCount],
                               const std::array<int16_t, 26>& Start, bool Next) {
  CRuleMasks masks{};
  for (int letter = 0; letter < 26; ++letter) {
    for (int cls = 0; cls < kRuleClasses; ++cls) {
      uint64_t mask = 0;
      bool closed = false;  // a group longer than the mask leaves it empty
      for (int i = 0; i < 64 && !closed; ++i) {
        const CPhonemeRule& rule = Rules[Start[letter] - 1 + i];
        closed = rule.Match.empty();
        bool fits =
            closed || (!Next ? rule.Left.empty() || ClassFits(rule.Left.back(), cls, false)
                       : rule.Match.size() > 1
                           ? RuleClass(rule.Match[1]) == cls
                           : rule.Right.empty() || ClassFits(rule.Right.front(), cls, true));
        if (fits) mask |= uint64_t{1} << i;
      }
      masks[letter][cls] = closed ? mask : 0;
    }
  }
  return masks;
}

// What the masks above already settle of each rule (PhonemeRules[n] has RuleChecks[n]), so
// that only the rest is tested: its Match past the letter (kMatchSettled: nothing past it, or
// the one next character), its left context (kLeftSettled: at most one place) and its right
// context (kRightSettled: empty, or one place the next character decides).
enum : uint8_t { kMatchSettled = 1, kLeftSettled = 2, kRightSettled = 4 };
extern const std::array<uint8_t, kPhonemeRuleCount> RuleChecks;

// A context of one place that a single character decides.
constexpr bool DecidedByOne(std::string_view Context) {
  return Context.empty() || (Context.size() == 1 && Context[0] != '%');
}

constexpr std::array<uint8_t, kPhonemeRuleCount> ChecksOfRules(
    const CPhonemeRule (&Rules)[kPhonemeRuleCount]) {
  std::array<uint8_t, kPhonemeRuleCount> checks{};
  for (int n = 0; n < kPhonemeRuleCount; ++n) {
    const CPhonemeRule& rule = Rules[n];
    size_t m = rule.Match.size();
    bool one = m == 1;
    uint8_t c = 0;
    if (one || (m == 2 && RuleClass(rule.Match[1]) != RuleClass('\0'))) c |= kMatchSettled;
    if (DecidedByOne(rule.Left)) c |= kLeftSettled;
    if (rule.Right.empty() || (one && DecidedByOne(rule.Right))) c |= kRightSettled;
    checks[n] = c;
  }
  return checks;
}

}  // namespace lexmoor
