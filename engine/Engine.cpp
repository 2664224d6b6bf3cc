/*
 * Creates and tears down an engine, building the shared character and rule tables on creation.
 */
#include "Engine.h"

#include "CharTables.h"
#include "Dictionary.h"
#include "PhonemeCache.h"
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
  // Must come before the deletes, since it works on the live engine.
  CloseAllDicts(Engine);
  delete Engine->Phonemes;
  delete Engine;
  Engine = nullptr;
}
