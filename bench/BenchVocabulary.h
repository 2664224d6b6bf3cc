// Made-up words for the window's benchmarks: the same list on every run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lexmoor {

inline std::vector<std::string> MakeVocabulary(int Count) {
  std::vector<std::string> words;
  uint32_t x = 12345;
  auto next = [&x] { return (x = x * 1103515245u + 12345u) >> 16; };
  for (int i = 0; i < Count; ++i) {
    std::string w(3 + next() % 8, 'a');
    for (char& c : w) c = static_cast<char>('a' + next() % 26);
    words.push_back(w);
  }
  return words;
}

}  // namespace lexmoor
