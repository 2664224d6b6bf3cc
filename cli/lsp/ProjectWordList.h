// Adding a word to the project word list that applies to a file.
#pragma once

#include <string>

namespace lexmoor {

// Appends WORD (UTF-8) as a line of its own to the nearest project word list above the file
// PATH, or, when there is none, to a new one in the folder that holds the repository (.git),
// else beside the file. The list is replaced whole, never left half written. The list's path
// goes to listPath; false with a reason in error.
bool AddToProjectWords(const std::string& path, const std::string& word, std::string& listPath,
                       std::string& error);

}  // namespace lexmoor
