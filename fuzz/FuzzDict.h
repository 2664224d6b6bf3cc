// Small main dictionaries made by the builder, for seeds and for targets that check text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lexmoor {

// The image of a main dictionary holding WORDS (any case, cp1252); exits on failure.
std::string BuildFuzzDict(const std::vector<std::string>& words, int32_t maxSectionEntries,
                          bool share);

}  // namespace lexmoor
