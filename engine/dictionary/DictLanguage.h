// The language a main dictionary is written in, named in its preamble (which other readers
// skip) by a line "LANGUAGE code"; a dictionary without the line is English.
#pragma once

#include <string>

#include "lexmoor/Engine.h"

namespace lexmoor {

// The code of the first open main dictionary ("de", "pt_BR" ...); empty when none is open or
// its preamble names none. The preamble is read once while the dictionary is open.
std::string DictLanguage(CEngine* Engine);

}  // namespace lexmoor
