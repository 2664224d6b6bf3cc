// Asks for suggestions of every kind from arbitrary bytes opened as a main dictionary: no
// file may make a request crash, hang or read outside its section.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "best/BestSuggest.h"
#include "lexmoor/Dictionary.h"
#include "lexmoor/Engine.h"
#include "lexmoor/Suggestions.h"

using namespace lexmoor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  FuzzInput Input = SplitFuzzInput(Data, Size);
  const std::string Path = ScratchDir() + "/main.dct";
  if (!WriteWholeFile(Path, Input.File)) return 0;
  // One engine for every input: its phoneme cache, the costly part of making one, holds
  // phoneme strings of words, whatever dictionary they came from.
  CEngine* Engine = SharedEngine();
  OpenMainDict(Engine, Path);
  // The first word of every kind; in turn one of the long ones (up to 300 letters, past
  // every buffer of the walks).
  const std::string& Word = Input.Words.front();
  int Maximum = static_cast<int>(Word.size() % 9);
  SuggestCloseMatch(Engine, Word, Maximum);
  SuggestBest(Engine, Word, Maximum);
  const std::string& Long = Input.Words[Input.Words.size() - 1 - Size % 5];
  (Size % 2 ? SuggestCloseMatch : SuggestBest)(Engine, Long, 9);
  // Twice: the second request takes its candidates' phoneme strings from the engine's cache
  // and must answer as the first did.
  std::vector<std::string> First = SuggestPhoneme(Engine, Word, Maximum).Items();
  if (SuggestPhoneme(Engine, Word, Maximum).Items() != First) __builtin_trap();
  CloseAllDicts(Engine);
  return 0;
}
