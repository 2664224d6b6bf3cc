#include "lexmoor/Engine.h"

#include "lexmoor/Dictionary.h"
#include "sound/PhonemeCache.h"

namespace lexmoor {

void CreateEngine(CEngine*& Engine) {
  Engine = new CEngine;
  Engine->ResultList.Clear();
  Engine->NextHandle = 2;
  Engine->Blocks = nullptr;
}

void DestroyEngine(CEngine*& Engine) {
  if (!Engine) return;
  CloseAllDicts(Engine);
  delete Engine->Phonemes;
  delete Engine;
  Engine = nullptr;
}

}  // namespace lexmoor
