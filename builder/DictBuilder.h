// Writes main dictionary files: letter trees of at most 65,535 entries per section, with
// identical sub-trees stored once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lexmoor {

struct BuildOptions {
  int32_t MaxSectionEntries = 65535;
  bool ShareSubtrees = true;  // false writes the plain letter tree
  std::string Language;       // named in the preamble when not empty (LanguageLine)
};

struct BuildSummary {
  size_t Words = 0;
  std::vector<int32_t> SectionEntries;  // entries of each section, in file order
  int64_t Entries = 0;
  int64_t Bytes = 0;
};

// The bytes of a main dictionary holding the words, given as letter-code strings (bytes
// 0..63) in increasing order without duplicates. False with a reason when a word does not fit
// in one section.
bool BuildDictionaryImage(const std::vector<std::string>& words, const BuildOptions& options,
                          std::string& image, BuildSummary& summary, std::string& error);

}  // namespace lexmoor
