#include "lexmoor/CharTables.h"
#include "lexmoor/WordRule.h"

namespace lexmoor {

bool IsLowerCase(unsigned char c) {
  return UpCaseChar(c) != c;
}

bool IsCapital(unsigned char c) {
  // ß is a lower-case letter that this code page gives no capital.
  return IsWordLetter(c) && !IsLowerCase(c) && c != 0xDF;
}

}  // namespace lexmoor
