// Main dictionaries from word lists: which words they keep, and how commonness divides them
// among sections. A dictionary built by levels holds the words of each level in sections of
// their own, most common first, with the sections of each level named in the preamble.
#pragma once

#include <string>
#include <vector>

#include "DictBuilder.h"
#include "WordList.h"

namespace lexmoor {

struct ListOptions {
  // Lists in commonness order; level k holds the words that list k adds to lists 1..k - 1.
  bool ByLevels = false;
  // Lists of common words, the most common first: the words of the lists that the first holds
  // form a first level, those that the next adds a next one, and so on.
  std::vector<std::string> Common;
  // Words of three letters or fewer are kept only when this list holds them in some letter
  // case: rare abbreviations and names that short make two-word suggestions outrank the
  // real correction.
  std::string ShortWordsFrom;
};

// A dictionary without a level named is one plain letter tree. Stats count the words of all
// lists together. False with a reason.
bool BuildFromLists(const std::vector<std::string>& lists, const ListOptions& listOptions,
                    const BuildOptions& options, std::string& image, BuildSummary& summary,
                    WordListStats& stats, std::string& error);

}  // namespace lexmoor
