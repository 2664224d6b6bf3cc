#include "lexmoor/CharTables.h"

namespace lexmoor {

std::string UpCaseWord(const std::string& s) {
  std::string w(s);
  for (char& ch : w) ch = static_cast<char>(UpCaseTable[static_cast<unsigned char>(ch)]);
  return w;
}

}  // namespace lexmoor
