#include <gtest/gtest.h>

#include <string>

#include "lexmoor/Engine.h"
#include "sound/LetterToSound.h"
#include "sound/PhonemeCache.h"
#include "sound/PhonemeRules.h"

using namespace lexmoor;

namespace {

class LetterToSound : public ::testing::Test {
 protected:
  EngineHandle engine_;
};

TEST_F(LetterToSound, TableHasItsGroupsWhereExpected) {
  const int starts[26] = {12,  48,  54,  66,  76,  129, 132, 143, 150, 179, 181, 184, 190,
                          193, 202, 251, 257, 261, 264, 288, 314, 350, 353, 366, 368, 380};
  for (int l = 0; l < 26; ++l) EXPECT_EQ(RuleStart[l], starts[l]) << char('A' + l);
  // Each group is closed by an all-empty record just before the next group starts, and
  // every rule of a letter's group matches from that letter.
  int terminators = 0;
  for (int n = 1; n <= kPhonemeRuleCount; ++n) {
    const CPhonemeRule& r = PhonemeRules[n - 1];
    std::string_view match = r.Match;
    if (match.empty()) {
      ++terminators;
      EXPECT_EQ(std::string(r.Left) + std::string(r.Right) + std::string(r.Output), "")
          << "rule " << n;
      continue;
    }
    int group = 0;
    while (group < 26 && RuleStart[group] <= n) ++group;
    if (group > 0) {
      EXPECT_EQ(match[0], 'A' + group - 1) << "rule " << n;
    }
  }
  EXPECT_EQ(terminators, 27);
  for (int l = 1; l < 26; ++l) EXPECT_EQ(PhonemeRules[RuleStart[l] - 2].Match, "");
  EXPECT_EQ(PhonemeRules[kPhonemeRuleCount - 1].Match, "");
}

TEST_F(LetterToSound, WorkedExamples) {
  const struct {
    const char* text;
    const char* phonemes;
  } cases[] = {
      {"CAT", "kAEt "},
      {"PHONE", "fOWn "},
      {"FONE", "fOWn "},
      {"NATION", "nEYSHAXn "},
      {"HANDS", "hAEndz "},
      {"A", "AX "},
      {"THE", "THEH "},  // the rule for a whole word THE needs a blank before it
      {"KNIGHT", "knAYt "},
      {"A LOT", "AX lAAt "},
      {"ALOT", "AElAAt "},
      {"CHEW", "CHUW "},
      {"WISHES", "wIHSHIHz "},
      {"THEE", "THIY "},
      {"PHYSICS", "fIHsIHks "},
      {"FIZIKS", "fAYzIHks "},
      {"", " "},
      {"-", " "},
      {"'", " "},
      {"TEH", "tEH "},
      {"fone", "fOWn "},  // capitalised first
      {"\xC7"
       "\xC0"
       "T",
       "kAEt "},         // folded to CAT
      {"0DD", "AAdd "},  // the digit 0 reads as O
  };
  for (const auto& c : cases) EXPECT_EQ(WordToPhonemes(c.text), c.phonemes) << c.text;
}

// The translation as the rules read: every rule of the group in order, each tested whole.
std::string PlainTranslation(const std::string& Capitals) {
  std::string t = Capitals + " ", out;
  for (size_t pos = 1; pos <= t.size();) {
    char c = t[pos - 1];
    int k = c >= 'A' && c <= 'Z' ? RuleStart[c - 'A'] : 1;
    for (;; ++k) {
      const CPhonemeRule& r = PhonemeRules[k - 1];
      if (r.Match.empty()) {
        ++pos;
        break;
      }
      int p = static_cast<int>(pos);
      if (t.compare(pos - 1, r.Match.size(), r.Match) == 0 && MatchLeftContext(r.Left, t, p - 1) &&
          MatchRightContext(r.Right, t, p + static_cast<int>(r.Match.size()))) {
        out += r.Output;
        pos += r.Match.size();
        break;
      }
    }
  }
  return out;
}

TEST_F(LetterToSound, RulesPassedOverByTheirNeighboursAreThoseThatFail) {
  // Random texts over the letters and the characters the contexts treat apart (blank,
  // apostrophe, hyphen, others): the translation must take the rule the plain scan takes.
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZAEIOUEEY' -.,?!#";
  uint32_t v = 12345;
  for (int n = 0; n < 20000; ++n) {
    std::string text;
    for (int len = 1 + n % 12; len-- > 0;) {
      v = v * 1103515245u + 12345u;
      text += alphabet[(v >> 16) % alphabet.size()];
    }
    ASSERT_EQ(WordToPhonemes(text), PlainTranslation(text)) << text;
  }
}

TEST_F(LetterToSound, ApostropheSAfterVowelOrVoicedConsonant) {
  EXPECT_EQ(WordToPhonemes("BOB'S"), "bAAbz ");
  EXPECT_EQ(WordToPhonemes("PA'S"), "pAEz ");
  EXPECT_EQ(WordToPhonemes("CAT'S"), "kAEts ");  // after T: no rule gives z, S is s
}

TEST_F(LetterToSound, ContextsReadNulOutsideTheText) {
  // ^ passes outside the text (NUL is a consonant); letters, blanks and # fail there.
  EXPECT_TRUE(MatchLeftContext("^", "AB", 0));
  EXPECT_FALSE(MatchLeftContext(" ", "AB", 0));
  EXPECT_FALSE(MatchLeftContext("#", "AB", 0));
  EXPECT_TRUE(MatchLeftContext(":", "AB", 0));
  EXPECT_TRUE(MatchRightContext("^", "AB ", 4));
  EXPECT_FALSE(MatchRightContext("#", "AB ", 4));
  EXPECT_TRUE(MatchRightContext(":", "AB ", 4));
  EXPECT_TRUE(MatchLeftContext("", "", 0));
  EXPECT_TRUE(MatchRightContext("", "", 1));
}

TEST_F(LetterToSound, ContextSymbols) {
  // Left contexts are read right to left from the position before the match.
  EXPECT_TRUE(MatchLeftContext("#:", "OUTSTR", 6));  // consonants, then vowels
  EXPECT_FALSE(MatchLeftContext("#:", "STR", 3));    // no vowel before them
  EXPECT_TRUE(MatchLeftContext("CH", "XCH", 3));
  EXPECT_FALSE(MatchLeftContext("CH", "XHC", 3));
  EXPECT_TRUE(MatchLeftContext(".", "AB", 2));
  EXPECT_FALSE(MatchLeftContext(".", "AP", 2));
  EXPECT_TRUE(MatchLeftContext("+", "AY", 2));
  EXPECT_FALSE(MatchLeftContext("%", "ER", 2));  // a suffix only means something to the right
  EXPECT_FALSE(MatchLeftContext("':^", "'XX", 2));
  // Right contexts.
  const struct {
    const char* pattern;
    const char* text;
    bool holds;
  } right[] = {
      {"%", "XER ", true},   {"%", "XES ", true}, {"%", "XED ", true},  {"%", "XING ", true},
      {"%", "XELY ", true},  {"%", "XE ", true},  {"%", "XA ", false},  {"% ", "XELY ", true},
      {"%D", "XED ", false}, {"#", "XOUT", true}, {"#T", "XOUT", true}, {"'", "X'", false},
  };
  for (const auto& r : right)
    EXPECT_EQ(MatchRightContext(r.pattern, r.text, 2), r.holds) << r.pattern << " " << r.text;
}

TEST_F(LetterToSound, CutTranslationStopsAtTheLimit) {
  char out[30];
  std::string full = WordToPhonemes("ANTIDISESTABLISHMENTARIANISM");
  ASSERT_GT(full.size(), 30u);
  size_t n = WordToPhonemes("ANTIDISESTABLISHMENTARIANISM", out, sizeof out);
  EXPECT_EQ(std::string(out, n), full.substr(0, 30));
  n = WordToPhonemes("CAT", out, sizeof out);
  EXPECT_EQ(std::string(out, n), "kAEt ");
}

TEST_F(LetterToSound, CachedPhonemesAreTheTranslationCutTo30) {
  using Room = CPhonemeCache::Room;
  // Twice as many texts as the cache has slots, twice over: slots are shared and
  // overwritten, and every answer must still be the text's own. The small cache comes
  // first, so that the large one replaces it, and a small request then keeps the large one.
  for (Room room : {Room::Small, Room::Large, Room::Small}) {
    const uint32_t slots = static_cast<uint32_t>(CPhonemeCache(room).Short.Slots.size());
    // The empty text has a sound of its own, which no empty slot may stand for.
    ASSERT_EQ(CachedPhonemes(engine_, "", room), WordToPhonemes(""));
    std::string text;
    for (int round = 0; round < 2; ++round) {
      for (uint32_t n = 0; n < 2 * slots; n += round + 1) {
        text.clear();
        for (uint32_t v = n * 2654435761u; text.size() < 1 + n % 30; v = v * 1103515245u + 12345u)
          text += "ABCDEHIKLNOPRSTUY' "[(v >> 16) % 19];
        std::string want = WordToPhonemes(text).substr(0, 30);
        ASSERT_EQ(CachedPhonemes(engine_, text, room), want) << text;
      }
    }
  }
  EXPECT_EQ(engine_->Phonemes->Kept, Room::Large);
}

}  // namespace
