// Conversion between the editor's Unicode text and the engine's Windows-1252 bytes.
#pragma once

#include <QString>
#include <QStringView>
#include <string>
#include <string_view>
#include <vector>

namespace lexmoor {

// One byte per character (a surrogate pair is one character); characters the code page
// lacks become '?'.
std::string ToCp1252(const QString& Text);
// The same into Out, whose buffer is reused.
void AssignCp1252(std::string& Out, QStringView Text);
// Text for the word rule: the same, but a letter the code page lacks becomes kForeignLetter
// (lexmoor/Cp1252.h) instead of '?'.
void AssignWordText(std::string& Out, QStringView Text);
std::string WordText(const QString& Text);
// Offset in Text of each character and of the end, when some character takes two code units;
// empty when every offset equals the character's index (the conversion is as long as Text).
std::vector<int> CharacterOffsets(QStringView Text);
QString FromCp1252(std::string_view Bytes);

}  // namespace lexmoor
