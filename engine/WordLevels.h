// Commonness levels of a main dictionary's sections. A dictionary built by levels names them
// in its preamble, which other readers skip: a line "LEVELS n1 n2 ..." where nk is the number
// of sections holding words of level k (level 1 the most common), in file order.
#pragma once

#include <string>
#include <unordered_map>

#include "Engine.h"

// The preamble line for the given section counts, ending in CR LF.
std::string LevelsLine(const int* SectionCounts, int Levels);
// Level (0 the most common) of every open section; user dictionaries and every section of a
// dictionary without the line count as level 0, sections past the named ones as the last.
std::unordered_map<const CBlock*, int> SectionLevels(CEngine* Engine);
