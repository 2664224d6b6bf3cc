// Opens arbitrary bytes as a main dictionary and looks words up in it: no file may make the
// lookup crash, hang or read outside its section.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "lexmoor/Dictionary.h"
#include "lexmoor/Engine.h"

using namespace lexmoor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  FuzzInput Input = SplitFuzzInput(Data, Size);
  const std::string Path = ScratchDir() + "/main.dct";
  if (!WriteWholeFile(Path, Input.File)) return 0;
  CEngine* Engine = SharedEngine();
  if (OpenMainDict(Engine, Path)) {
    for (const std::string& Word : Input.Words) {
      // The main sections alone answer as the lookup over every section does here.
      if (LookupWord(Engine, Word) != LookupMainWord(Engine, Word)) __builtin_trap();
    }
    // A second open is refused while one is open.
    if (OpenMainDict(Engine, Path)) __builtin_trap();
  }
  CloseAllDicts(Engine);
  return 0;
}
