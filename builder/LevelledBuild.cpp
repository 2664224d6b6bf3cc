/*
 * Gathers words from lists, divides them into levels and writes the levels' sections behind one
 * preamble. The levels start as one set or as one per list; common lists then move words into new
 * levels at the front, and short words may be dropped, all before any tree is built. Each level
 * must stay sorted, because the set operations, the binary search and the tree builder depend on
 * it.
 */
#include "LevelledBuild.h"

#include <algorithm>
#include <iterator>

#include "lexmoor/CharTables.h"
#include "lexmoor/Dictionary.h"

namespace lexmoor {

namespace {

using Words = std::vector<std::string>;

bool Collect(const std::vector<std::string>& lists, size_t count, Words& words,
             WordListStats& stats, std::string& error) {
  WordCollector collector;
  for (size_t i = 0; i < count; ++i) {
    if (!collector.AddFile(lists[i], error)) return error = lists[i] + ": " + error, false;
  }
  words = collector.Finish(stats);
  return true;
}

// Each list's words together with those of the lists before it, as the builder keeps them.
bool CollectLevels(const std::vector<std::string>& lists, std::vector<Words>& levels,
                   WordListStats& stats, std::string& error) {
  // Lists 0..k are collected afresh for each k, then the previous result is subtracted. Lists {A,
  // B} and {B, C} give the levels {A, B} and {C}.
  Words earlier;
  for (size_t k = 0; k < lists.size(); ++k) {
    Words all, added;
    if (!Collect(lists, k + 1, all, stats, error)) return false;
    std::set_difference(all.begin(), all.end(), earlier.begin(), earlier.end(),
                        std::back_inserter(added));
    levels.push_back(std::move(added));
    earlier = std::move(all);
  }
  return true;
}

// The words the common list holds go to a new first level.
void PutCommonFirst(const Words& common, std::vector<Words>& levels) {
  // The levels share no word, so first gets no duplicates, but the joined runs need sorting again.
  // Levels {A, D} and {B} with common {B, D} become {B, D}, {A} and an empty level, which stays in
  // place.
  Words first;
  for (Words& level : levels) {
    Words shared, rest;
    std::set_intersection(level.begin(), level.end(), common.begin(), common.end(),
                          std::back_inserter(shared));
    std::set_difference(level.begin(), level.end(), common.begin(), common.end(),
                        std::back_inserter(rest));
    first.insert(first.end(), shared.begin(), shared.end());
    level = std::move(rest);
  }
  std::sort(first.begin(), first.end());
  levels.insert(levels.begin(), std::move(first));
}

void DropShortWords(const Words& allowed, std::vector<Words>& levels, WordListStats& stats) {
  const char apostrophe = static_cast<char>(LetterCode['\'']);
  for (Words& level : levels) {
    // Words are letter codes, one byte a letter, so the apostrophe is searched for by its code
    // too. Short words that contain one are kept even when allowed lacks them.
    auto rare = [&](const std::string& w) {
      return w.size() <= 3 && w.find(apostrophe) == std::string::npos &&
             !std::binary_search(allowed.begin(), allowed.end(), w);
    };
    size_t before = level.size();
    level.erase(std::remove_if(level.begin(), level.end(), rare), level.end());
    stats.ShortDropped += before - level.size();
  }
  // Takes off the running total, so this may run only once on the same stats.
  stats.Kept -= stats.ShortDropped;
}

void PutInt(std::string& out, size_t at, int32_t value) {
  for (int k = 0; k < 4; ++k)
    out[at + k] = static_cast<char>(static_cast<uint32_t>(value) >> (8 * k));
}

bool BuildLevelledImage(const std::vector<Words>& levels, const BuildOptions& options,
                        std::string& image, BuildSummary& summary, std::string& error) {
  std::string preamble, sections;
  std::vector<int> counts;
  for (const auto& words : levels) {
    std::string part;
    BuildSummary partSummary;
    // An empty level is recorded as 0 sections to keep the later counts in position;
    // BuildDictionaryImage would write an empty section for it.
    if (words.empty()) {
      counts.push_back(0);
      continue;
    }
    if (!BuildDictionaryImage(words, options, part, partSummary, error)) return false;
    // Each part carries its own preamble up to the 0x1A byte. One copy is kept, without that byte,
    // so that the levels line can go in before it.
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
    // The parts were built as separate images, so the offsets they recorded no longer hold. The
    // field lies at 13, after three 4-byte counts and one byte; a section of 100 entries then
    // moves at on by 17 + 300 = 317.
    PutInt(image, at + 13, static_cast<int32_t>(at));
    at += 17 + 3 * static_cast<size_t>(entries);
  }
  summary.Bytes = static_cast<int64_t>(image.size());
  return true;
}

}  // namespace

bool BuildFromLists(const std::vector<std::string>& lists, const ListOptions& listOptions,
                    const BuildOptions& options, std::string& image, BuildSummary& summary,
                    WordListStats& stats, std::string& error) {
  std::vector<Words> levels;
  if (listOptions.ByLevels) {
    if (!CollectLevels(lists, levels, stats, error)) return false;
  } else {
    levels.resize(1);
    if (!Collect(lists, lists.size(), levels[0], stats, error)) return false;
  }
  WordListStats ignored;
  // The last list first: each earlier one then takes its words to a new level before it.
  for (auto list = listOptions.Common.rbegin(); list != listOptions.Common.rend(); ++list) {
    Words common;
    if (!Collect({*list}, 1, common, ignored, error)) return false;
    PutCommonFirst(common, levels);
  }
  if (!listOptions.ShortWordsFrom.empty()) {
    Words allowed;
    if (!Collect({listOptions.ShortWordsFrom}, 1, allowed, ignored, error)) return false;
    DropShortWords(allowed, levels, stats);
  }
  // BuildLevelledImage adds to the summary, so it has to start from zero.
  summary = BuildSummary{};
  bool anyWord =
      std::any_of(levels.begin(), levels.end(), [](const Words& w) { return !w.empty(); });
  // Without words, one empty section: a file without any is no dictionary.
  if (levels.size() == 1 || !anyWord)
    return BuildDictionaryImage(levels[0], options, image, summary, error);
  return BuildLevelledImage(levels, options, image, summary, error);
}

}  // namespace lexmoor
