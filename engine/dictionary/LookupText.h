// The lookup behind LookupWord and LookupMainWord, for a word held anywhere.
#pragma once

#include <string_view>

#include "lexmoor/Engine.h"

namespace lexmoor {

// LookupWord(Engine, Word) when WithUser is set, else LookupMainWord(Engine, Word).
bool LookupText(CEngine* Engine, std::string_view Word, bool WithUser);

}  // namespace lexmoor
