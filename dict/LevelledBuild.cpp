#include "LevelledBuild.h"

#include <algorithm>
#include <iterator>

#include "WordLevels.h"

namespace {

// Each list's words together with those of the lists before it, as the builder keeps them.
bool CollectLevels(const std::vector<std::string>& lists,
                   std::vector<std::vector<std::string>>& levels, WordListStats& stats,
                   std::string& error) {
  std::vector<std::string> earlier;
  for (size_t k = 0; k < lists.size(); ++k) {
    WordCollector collector;
    for (size_t i = 0; i <= k; ++i) {
      if (!collector.AddFile(lists[i], error)) return error = lists[i] + ": " + error, false;
    }
    std::vector<std::string> all = collector.Finish(stats);
    std::vector<std::string> added;
    std::set_difference(all.begin(), all.end(), earlier.begin(), earlier.end(),
                        std::back_inserter(added));
    levels.push_back(std::move(added));
    earlier = std::move(all);
  }
  return true;
}

void PutInt(std::string& out, size_t at, int32_t value) {
  for (int k = 0; k < 4; ++k)
    out[at + k] = static_cast<char>(static_cast<uint32_t>(value) >> (8 * k));
}

}  // namespace

bool BuildLevelledImage(const std::vector<std::string>& lists, const BuildOptions& options,
                        std::string& image, BuildSummary& summary, WordListStats& stats,
                        std::string& error) {
  std::vector<std::vector<std::string>> levels;
  if (!CollectLevels(lists, levels, stats, error)) return false;
  std::string preamble, sections;
  std::vector<int> counts;
  summary = BuildSummary{};
  for (const auto& words : levels) {
    std::string part;
    BuildSummary partSummary;
    if (words.empty()) {
      counts.push_back(0);
      continue;
    }
    if (!BuildDictionaryImage(words, options, part, partSummary, error)) return false;
    size_t body = part.find('\x1A') + 1;
    if (preamble.empty()) preamble = part.substr(0, body - 1);
    sections += part.substr(body);
    counts.push_back(static_cast<int>(partSummary.SectionEntries.size()));
    summary.Words += partSummary.Words;
    summary.Entries += partSummary.Entries;
    summary.SectionEntries.insert(summary.SectionEntries.end(), partSummary.SectionEntries.begin(),
                                  partSummary.SectionEntries.end());
  }
  image = preamble + LevelsLine(counts.data(), static_cast<int>(counts.size())) + '\x1A';
  size_t at = image.size();
  image += sections;
  // Each section's header names its own offset.
  for (int32_t entries : summary.SectionEntries) {
    PutInt(image, at + 13, static_cast<int32_t>(at));
    at += 17 + 3 * static_cast<size_t>(entries);
  }
  summary.Bytes = static_cast<int64_t>(image.size());
  return true;
}
