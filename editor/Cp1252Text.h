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
// The distinct characters of Text the code page lacks, in order of first appearance, at most
// Limit of them; empty when all of Text can be written as cp1252. A paragraph separator
// (U+2029, between the blocks of a document's raw text) stands for a line break and fits.
QString MissingFromCp1252(QStringView Text, int Limit = 8);

}  // namespace lexmoor
