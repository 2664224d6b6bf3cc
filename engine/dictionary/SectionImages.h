// Whole main-dictionary sections held in memory for the suggestion walks, which read far more
// entries than the entry cache keeps, the text before the first section, and the lookup's
// merged tree of the sections. All are made when the main dictionary opens and never change
// after, so engines that open the same file share one copy, read from any thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "dictionary/NodeIndex.h"
#include "lexmoor/Engine.h"

namespace lexmoor {

// The most of the preamble kept: where the lines that name the levels and the language are.
constexpr int64_t kMaxPreamble = 4096;

struct CSectionImages {
  // The entries 1..last of each main section, by the section's header position (the same in
  // every engine that opens the file). An empty vector marks a section that could not be
  // read whole.
  std::unordered_map<int32_t, std::vector<uint8_t>> ByHeader;
  std::string Preamble;  // at most kMaxPreamble bytes; less when it cannot be read
  NodeIndex Index;
};

// Reads the images of the engine's open main sections and builds their merged tree (when all
// can be read whole).
std::shared_ptr<const CSectionImages> ReadMainImages(CEngine* Engine);
// Whether the engine's open main sections hold exactly what Images were made from: its file
// gives the same preamble and the same entries for each section.
bool HoldsImages(CEngine* Engine, const CSectionImages& Images);

// The 3-byte entries 1..Count of a main-dictionary section; null for a user dictionary or
// when the section could not be read whole.
const uint8_t* SectionImage(const CEngine* Engine, const CBlock* Block, int32_t& Count);
// The file's text before the first section of the main dictionary (empty when none is open).
const std::string& DictPreamble(const CEngine* Engine);
// Null when no main dictionary is open or its tree could not be built.
const NodeIndex* MainIndex(const CEngine* Engine);

}  // namespace lexmoor
