#include "Engine.h"

#include <algorithm>

#include "CharTables.h"
#include "Dictionary.h"
#include "PhonemeRules.h"

void CreateEngine(CEngine*& Engine) {
  Engine = new CEngine;
  Engine->ResultList.Clear();
  Engine->NextHandle = 2;
  BuildCharTables();
  BuildRuleStart();
  Engine->Blocks = nullptr;
}

void DestroyEngine(CEngine*& Engine) {
  if (!Engine) return;
  CloseAllDicts(Engine);
  delete Engine;
  Engine = nullptr;
}

int32_t LastEntryOf(const CBlock* Block) {
  // Child indices have 16 bits, so no valid node lies past entry 65535.
  int32_t last = Block->Kind == kUser ? Block->EntriesUsed : Block->EntryCount;
  return std::clamp<int32_t>(last, 0, 65535);
}
