// The names people type for the shipped main dictionaries (de, de_DE, german, deutsch ...),
// as editors pass them to an ispell-like checker's -d.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lexmoor {

// The file name of the shipped dictionary that Name stands for ("GERMAN.DCT"), letter case,
// "-" for "_" and an encoding suffix (".UTF-8") not mattering; empty when it names none.
std::string DictFileForName(std::string_view Name);
// The names that stand for the shipped dictionary File (compared ignoring letter case),
// separated by blanks; empty for any other file.
std::string NamesOfDictFile(std::string_view File);

}  // namespace lexmoor
