// Main dictionaries for tests: built by the real builder where only the words matter, laid
// out by hand where a test needs a given entry order or a damaged file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "DictBuilder.h"

namespace lexmoor {

// The builder's image of word-list lines (folded, checked and sorted as `lxm dict build`
// does); empty when the builder refuses them.
std::string BuildImage(const std::vector<std::string>& lines, BuildOptions options = {},
                       BuildSummary* summaryOut = nullptr);
// BuildImage written to path; false when it is empty or cannot be written.
bool WriteBuiltDict(const std::string& path, const std::vector<std::string>& lines);

struct RawEntry {
  uint16_t Child;
  uint8_t Flags;
};

struct LaidSection {
  std::vector<RawEntry> Entries;
  int32_t Claimed = -1;  // the entry count the header gives; -1 for Entries.size()
};

// The letter tree of the words (any case, folded to capitals; one-letter words too), nodes
// laid out breadth first and the entries of each node in the order their letters first occur.
std::vector<RawEntry> TreeEntries(const std::vector<std::string>& words);
// Preamble with its 0x1A appended, then each section's header and entries.
std::string LaidImage(const std::vector<LaidSection>& sections,
                      const std::string& preamble = "TEST DICTIONARY\r\n");

}  // namespace lexmoor
