// Whole main-dictionary sections held in memory for SuggestBest, whose walk reads far more
// entries than the entry cache keeps. Main dictionaries never change while open, so an image
// stays good until CloseAllDicts.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "lexmoor/Engine.h"

namespace lexmoor {

// Owned by the engine state, freed by CloseAllDicts.
struct CSectionImages {
  // An empty vector marks a section that could not be read whole.
  std::unordered_map<const CBlock*, std::vector<uint8_t>> ByBlock;
  std::unordered_map<const CBlock*, std::string> Preambles;
};

// The 3-byte entries 1..Count of a main-dictionary section, read whole at the first call;
// null for a user dictionary or when the section cannot be read whole.
const uint8_t* SectionImage(CEngine* Engine, const CBlock* Block, int32_t& Count);
// The file's text before the first section of the main dictionary First (at most Limit
// bytes; less when it cannot be read), read at the first call.
const std::string& DictPreamble(CEngine* Engine, const CBlock* First, int64_t Limit);

}  // namespace lexmoor
