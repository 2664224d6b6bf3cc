#include "best/KeyboardLayout.h"

namespace lexmoor {

const char* const kKeyRows[3] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};

}  // namespace lexmoor
