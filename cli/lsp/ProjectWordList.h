// Adding a word to the project word list that applies to a file, only ever inside the places
// the user opened: the workspace folders the client declared and the file's own repository.
#pragma once

#include <string>
#include <vector>

namespace lexmoor {

// The longest word a project word list takes, in UTF-8 bytes.
inline constexpr size_t kLongestProjectWord = 100;

// Where the project word list for the file PATH is, or would be made; ROOTS are the real
// paths of the client's workspace folders. Its folder is real (no link on the way), lies in
// a root or the repository (.git) that holds PATH's folder, which must exist: the nearest
// list there above the file, else a new one at the repository's top, else at the innermost
// root that holds the file; a list that is a link must lead to a regular file within the
// same bounds. False with a reason in error when there is no such place.
bool ProjectListFor(const std::string& path, const std::vector<std::string>& roots,
                    std::string& listPath, std::string& error);

// Appends WORD (UTF-8; it must pass IsWholeWord and be at most kLongestProjectWord bytes) as
// a line of its own to that list, through the link it may be. The list is replaced whole, never left half written. The
// list's path goes to listPath; false with a reason in error.
bool AddToProjectWords(const std::string& path, const std::string& word,
                       const std::vector<std::string>& roots, std::string& listPath,
                       std::string& error);

}  // namespace lexmoor
