// Opens arbitrary bytes as a main and as a user dictionary and runs every operation on them:
// none may crash, hang or read outside its section, whatever the file holds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "best/BestSuggest.h"
#include "lexmoor/CharTables.h"
#include "lexmoor/Dictionary.h"
#include "lexmoor/Engine.h"
#include "lexmoor/StringList.h"
#include "lexmoor/Suggestions.h"
#include "lexmoor/UserDict.h"

using namespace lexmoor;

namespace {

// Few additions: each one costs time in proportion to the dictionary's size.
constexpr size_t kMaxAdditions = 4;

// On a damaged file one suggestion request may spend its whole budget of entry reads, most of
// all a sound request or one for a long word; so only a few words are asked for suggestions.
struct SuggestionRequests {
  size_t TypoWords;
  size_t SoundWords;
  bool Longest;  // also a typo request for the longest word
};

void LookUpAndSuggest(CEngine* Engine, const FuzzInput& Input, SuggestionRequests Asked) {
  for (size_t i = 0; i < Input.Words.size(); ++i) {
    const std::string& Word = Input.Words[i];
    LookupWord(Engine, Word);
    int Maximum = static_cast<int>(Word.size() % 9);
    bool Last = i + 1 == Input.Words.size();
    if (i < Asked.TypoWords || (Last && Asked.Longest)) {
      SuggestCloseMatch(Engine, Word, Maximum);
      SuggestBest(Engine, Word, Maximum);
    }
    if (i < Asked.SoundWords) {
      // Twice: the second request takes its candidates' phoneme strings from the engine's
      // cache and must answer as the first did.
      std::vector<std::string> First = SuggestPhoneme(Engine, Word, Maximum).Items();
      if (SuggestPhoneme(Engine, Word, Maximum).Items() != First) __builtin_trap();
    }
  }
}

void EditUserDict(CEngine* Engine, int16_t Handle, const FuzzInput& Input) {
  ListUserWords(Engine, Handle);
  for (size_t i = 0; i < Input.Words.size() && i < kMaxAdditions; ++i)
    AddUserWord(Engine, Input.Words[i], Handle);
  ListUserWords(Engine, Handle);
  LookUpAndSuggest(Engine, Input, {1, 0, false});
  ResetUserDict(Engine, Handle);
  if (!Input.Words.empty()) AddUserWord(Engine, Input.Words.front(), Handle);
  ListUserWords(Engine, Handle);
}

// True when every character is one of the 64 letters. A word with another character is stored
// under the letter A in entries of its own, which can hide later words (the lookup follows the
// first matching entry with a child).
bool AllLetters(const std::string& Word) {
  for (unsigned char C : Word) {
    unsigned char Capital = UpCaseChar(C);
    if (Alphabet[LetterCode[Capital]] != Capital) return false;
  }
  return true;
}

// A fresh user dictionary filled in bulk and then word by word must hold every word added
// (words of more than 25 characters are refused).
void CheckFreshUserDict(CEngine* Engine, const FuzzInput& Input) {
  StringList Bulk;
  std::vector<std::string> Added;
  for (size_t i = 0; i < Input.Words.size(); ++i) {
    if (i % 2 == 0) Bulk.Add(Input.Words[i]);
    if (i % 2 == 0 || i < 2 * kMaxAdditions) Added.push_back(Input.Words[i]);
  }
  int16_t Handle = CreateUserDict(Engine, ScratchDir() + "/fresh.dct", Bulk);
  if (Handle < 0) __builtin_trap();
  for (size_t i = 1; i < Input.Words.size() && i < 2 * kMaxAdditions; i += 2)
    AddUserWord(Engine, Input.Words[i], Handle);
  bool Checkable = true;
  for (const std::string& Word : Added) Checkable &= Word.size() > 25 || AllLetters(Word);
  for (const std::string& Word : Added)
    if (Checkable && Word.size() <= 25 && !LookupWord(Engine, Word)) __builtin_trap();
  ListUserWords(Engine, Handle);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  FuzzInput Input = SplitFuzzInput(Data, Size);
  const std::string MainPath = ScratchDir() + "/main.dct";
  const std::string UserPath = ScratchDir() + "/user.dct";
  if (!WriteWholeFile(MainPath, Input.File) || !WriteWholeFile(UserPath, Input.File)) return 0;

  EngineHandle Engine;
  OpenMainDict(Engine, MainPath);
  LookUpAndSuggest(Engine, Input, {1, 1, true});
  int16_t Handle = OpenUserDict(Engine, UserPath);
  if (Handle >= 0) EditUserDict(Engine, Handle, Input);
  CloseAllDicts(Engine);

  CheckFreshUserDict(Engine, Input);
  return 0;
}
