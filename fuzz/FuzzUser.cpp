// Opens arbitrary bytes as a user dictionary and edits it: listing, additions, lookups and a
// reset must neither crash nor hang, whatever the file holds; a file the damage check refuses
// is never written, and its repair is a sound dictionary; and a fresh user dictionary must
// hold every word added to it.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "lexmoor/CharTables.h"
#include "lexmoor/DictCheck.h"
#include "lexmoor/Dictionary.h"
#include "lexmoor/Engine.h"
#include "lexmoor/StringList.h"
#include "lexmoor/Suggestions.h"
#include "lexmoor/UserDict.h"
#include "lexmoor/WordRule.h"

using namespace lexmoor;

namespace {

// Few additions: each one costs time in proportion to the dictionary's size.
constexpr size_t kMaxAdditions = 4;

std::string ReadWholeFile(const std::string& Path) {
  std::ostringstream Bytes;
  Bytes << std::ifstream(Path, std::ios::binary).rdbuf();
  return Bytes.str();
}

// Nothing is written into a file that is refused; what its repair writes passes the check.
void CheckRefusedFile(CEngine* Engine, int16_t Handle, const std::string& Path,
                      const FuzzInput& Input) {
  const std::string Before = ReadWholeFile(Path);
  AddUserWord(Engine, Input.Words.front(), Handle);
  ResetUserDict(Engine, Handle);
  if (ReadWholeFile(Path) != Before) __builtin_trap();
  const std::string Repaired = ScratchDir() + "/repaired.dct";
  if (RepairUserDict(Engine, Path, Repaired, ExistingFile::Replace) >= 0 &&
      CheckDictFile(Repaired).What != CDictDamage::Kind::None)
    __builtin_trap();
}

// A listing of a damaged file costs the most: one, after the additions.
void EditUserDict(CEngine* Engine, int16_t Handle, const FuzzInput& Input) {
  for (size_t i = 0; i < Input.Words.size() && i < kMaxAdditions; ++i)
    AddUserWord(Engine, Input.Words[i], Handle);
  ListUserWords(Engine, Handle);
  for (const std::string& Word : Input.Words) LookupWord(Engine, Word);
  SuggestCloseMatch(Engine, Input.Words.front(), 5);
  ResetUserDict(Engine, Handle);
  AddUserWord(Engine, Input.Words.front(), Handle);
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
// (words of more than 25 characters, and marks that make no word, are refused).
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
    if (Checkable && Word.size() <= 25 && IsWholeWord(Word) && !LookupWord(Engine, Word))
      __builtin_trap();
  ListUserWords(Engine, Handle);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  FuzzInput Input = SplitFuzzInput(Data, Size);
  const std::string Path = ScratchDir() + "/user.dct";
  if (!WriteWholeFile(Path, Input.File)) return 0;
  // An engine of its own for each input: every open takes a new handle.
  EngineHandle Engine;
  int16_t Handle = OpenUserDict(Engine, Path);
  if (Handle >= 0 && CheckDictFile(Path).What != CDictDamage::Kind::None)
    CheckRefusedFile(Engine, Handle, Path, Input);
  // Lookups and suggestions still read what a refused file holds.
  if (Handle >= 0) EditUserDict(Engine, Handle, Input);
  CloseAllDicts(Engine);
  CheckFreshUserDict(Engine, Input);
  return 0;
}
