/*
 * Lists the letter keys of a QWERTY keyboard by row, top to bottom.
 */
#include "KeyboardLayout.h"

const char* const kKeyRows[3] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
