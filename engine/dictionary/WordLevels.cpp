#include "dictionary/WordLevels.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "best/EditCosts.h"
#include "dictionary/SectionImages.h"

namespace lexmoor {

namespace {

constexpr char kKey[] = "LEVELS ";

// Section counts named by the preamble of the file; empty when it names none.
std::vector<int> ReadCounts(const CEngine* engine) {
  std::vector<int> counts;
  const std::string& text = DictPreamble(engine);
  size_t at = text.find(kKey);
  if (at == std::string::npos) return counts;
  const char* p = text.c_str() + at + std::strlen(kKey);
  while (static_cast<int>(counts.size()) < kLevelCount) {
    char* end = nullptr;
    long v = std::strtol(p, &end, 10);
    if (end == p || v < 0 || v > 65535) break;
    counts.push_back(static_cast<int>(v));
    p = end;
  }
  return counts;
}

}  // namespace

std::string LevelsLine(const int* SectionCounts, int Levels) {
  std::string line = kKey;
  for (int k = 0; k < Levels; ++k) {
    if (k > 0) line += ' ';
    line += std::to_string(SectionCounts[k]);
  }
  return line + "\r\n";
}

std::vector<int> SectionLevels(CEngine* Engine) {
  std::vector<int> levels;
  std::vector<int> counts;
  int level = 0, leftInLevel = 0;
  for (CBlock* b = Engine->Blocks; b; b = b->Next) {
    if (b->Kind == kUser) {
      levels.push_back(0);
      continue;
    }
    if (b->Kind == kMainFirst) {
      counts = ReadCounts(Engine);
      level = 0;
      leftInLevel = counts.empty() ? 0 : counts[0];
    }
    while (leftInLevel == 0 && level + 1 < static_cast<int>(counts.size()))
      leftInLevel = counts[static_cast<size_t>(++level)];
    levels.push_back(level);
    if (leftInLevel > 0) --leftInLevel;
  }
  return levels;
}

}  // namespace lexmoor
