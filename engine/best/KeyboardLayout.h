// The letter keys of a US keyboard, for telling which keys lie next to each other.
#pragma once

namespace lexmoor {

// Three rows of capitals; row r + 1 starts half a key to the right of row r.
extern const char* const kKeyRows[3];

}  // namespace lexmoor
