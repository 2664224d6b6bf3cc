// Conversion between the editor's Unicode text and the engine's Windows-1252 bytes.
#pragma once

#include <QString>
#include <string>
#include <string_view>
#include <vector>

// One byte per character (a surrogate pair is one character); characters the code page
// lacks become '?'.
std::string ToCp1252(const QString& Text);
// Offset in Text of each character and of the end, when some character takes two code units;
// empty when every offset equals the character's index.
std::vector<int> CharacterOffsets(const QString& Text);
QString FromCp1252(std::string_view Bytes);
