// Commonness levels of a main dictionary's sections. A dictionary built by levels names them
// in its preamble, which other readers skip: a line "LEVELS n1 n2 ..." where nk is the number
// of sections holding words of level k (level 1 the most common), in file order.
#pragma once

#include <string>
#include <vector>

#include "lexmoor/Dictionary.h"

namespace lexmoor {

// Level (0 the most common) of every open section, in the order of the engine's sections; user
// dictionaries and every section of a dictionary without the line count as level 0, sections
// past the named ones as the last. The preamble is read once while the dictionary is open.
std::vector<int> SectionLevels(CEngine* Engine);

}  // namespace lexmoor
