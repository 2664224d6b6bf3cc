// Text conversions on arbitrary bytes: Windows-1252 to UTF-8 and back loses nothing, every
// UTF-8 produced is well formed, and case folding keeps the length.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "lexmoor/CharTables.h"
#include "lexmoor/Cp1252.h"

using namespace lexmoor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  std::string_view Bytes(reinterpret_cast<const char*>(Data), Size);

  std::string Utf8 = Cp1252ToUtf8(Bytes);
  if (!IsValidUtf8(Utf8) || Utf8ToCp1252(Utf8) != Bytes) __builtin_trap();

  std::string Decoded = DecodeToCp1252(Bytes);
  if (Decoded != (IsValidUtf8(Bytes) ? Utf8ToCp1252(Bytes) : std::string(Bytes))) __builtin_trap();
  if (Utf8ToCp1252(Bytes).size() > Size) __builtin_trap();

  std::string Upper = UpCaseWord(Decoded);
  if (Upper.size() != Decoded.size() || UpCaseWord(Upper) != Upper) __builtin_trap();
  return 0;
}
