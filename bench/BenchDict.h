// Builds a main dictionary for benchmarks from a word list: identical sub-trees shared,
// sections of at most 65,535 entries, words grouped by first letter.
#pragma once

#include <string>
#include <vector>

namespace lexmoor {

// Words of the list (UTF-8, one a line) in capitals, those outside the 64-letter alphabet
// left out, sorted and without repeats.
std::vector<std::string> ReadWordList(const std::string& path);
// Writes the dictionary; false when the file cannot be written.
bool WriteBenchDict(const std::string& path, const std::vector<std::string>& words);

}  // namespace lexmoor
