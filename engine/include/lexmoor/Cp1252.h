// Conversion between UTF-8 text and the engine's Windows-1252 bytes.
#pragma once

#include <string>
#include <string_view>

namespace lexmoor {

// True when the bytes are well-formed UTF-8.
bool IsValidUtf8(std::string_view bytes);
// UTF-8 to cp1252; a character the code page lacks becomes `missing` (a non-letter).
std::string Utf8ToCp1252(std::string_view utf8, char missing = '?');
// cp1252 to UTF-8; the five bytes the code page leaves undefined map to U+0081 etc.
std::string Cp1252ToUtf8(std::string_view cp1252);
// Reads outside text: UTF-8 when valid, else taken as cp1252 already.
std::string DecodeToCp1252(std::string_view bytes, char missing = '?');

}  // namespace lexmoor
