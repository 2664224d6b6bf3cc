#include "lexmoor/CharTables.h"
#include "lexmoor/WordRule.h"

namespace lexmoor {

bool IsLowerCase(unsigned char c) {
  return UpCaseChar(c) != c;
}

bool IsCapital(unsigned char c) {
  return IsWordLetter(c) && !IsLowerCase(c);
}

}  // namespace lexmoor
