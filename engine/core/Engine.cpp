#include "lexmoor/Engine.h"

#include "dictionary/DictFile.h"
#include "dictionary/EntryCache.h"
#include "dictionary/SectionImages.h"
#include "sound/PhonemeCache.h"
#include "user/UserSnapshot.h"

namespace lexmoor {

// Out of line, where every record the state owns is complete.
CBlock::CBlock() = default;
CBlock::~CBlock() = default;
CEngine::CEngine() = default;
CEngine::~CEngine() = default;

void DictFileCloser::operator()(CDictFile* File) const {
  CloseDictFile(File);
}

void CreateEngine(CEngine*& Engine) {
  Engine = new CEngine;
  Engine->ResultList.Clear();
  Engine->NextHandle = 2;
  Engine->Blocks = nullptr;
}

void DestroyEngine(CEngine*& Engine) {
  delete Engine;  // closes every dictionary
  Engine = nullptr;
}

}  // namespace lexmoor
