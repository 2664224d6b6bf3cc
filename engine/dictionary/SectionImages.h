// Whole main-dictionary sections held in memory for the suggestion walks, which read far more
// entries than the entry cache keeps, and the lookup's merged tree of them. Main dictionaries
// never change while open, so both stay good until CloseAllDicts.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "dictionary/NodeIndex.h"
#include "lexmoor/Engine.h"

namespace lexmoor {

// Owned by the engine state, freed by CloseAllDicts.
struct CSectionImages {
  // An empty vector marks a section that could not be read whole.
  std::unordered_map<const CBlock*, std::vector<uint8_t>> ByBlock;
  std::unordered_map<const CBlock*, std::string> Preambles;
  NodeIndex Index;
};

// The 3-byte entries 1..Count of a main-dictionary section, read whole at the first call;
// null for a user dictionary or when the section cannot be read whole.
const uint8_t* SectionImage(CEngine* Engine, const CBlock* Block, int32_t& Count);
// The file's text before the first section of the main dictionary First (at most Limit
// bytes; less when it cannot be read), read at the first call.
const std::string& DictPreamble(CEngine* Engine, const CBlock* First, int64_t Limit);
// Builds the merged tree of the engine's main sections (when all can be read whole), for
// MainIndex; called once the main dictionary is open.
void BuildMainIndex(CEngine* Engine);
// Null when no main dictionary is open or its tree could not be built.
const NodeIndex* MainIndex(const CEngine* Engine);

}  // namespace lexmoor
