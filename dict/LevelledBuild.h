// Main dictionaries laid out by commonness: the words of each level in sections of their
// own, most common first, with the sections of each level named in the preamble.
#pragma once

#include <string>
#include <vector>

#include "DictBuilder.h"
#include "WordList.h"

// Lists in commonness order; level k holds the words that list k adds to lists 1..k - 1.
// Stats count the words of all lists together. False with a reason.
bool BuildLevelledImage(const std::vector<std::string>& lists, const BuildOptions& options,
                        std::string& image, BuildSummary& summary, WordListStats& stats,
                        std::string& error);
