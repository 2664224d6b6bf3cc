// Main dictionary sections, entry access and the word lookup over every open section.
#pragma once

#include <string>

#include "lexmoor/Engine.h"

namespace lexmoor {

enum class DictKind { NotADictionary, Main, User };
// What the first section header of the file says it is; NotADictionary when it cannot be
// read or has no header.
DictKind ReadDictKind(const std::string& FileName);

// How the preamble of a main dictionary that Lexmoor builds begins (a line of its own).
inline constexpr char kMainDictTitle[] = "LEXMOOR MAIN DICTIONARY";

// For builders: the preamble line that names the commonness levels of a dictionary's sections
// ("LEVELS n1 n2 ...", nk sections of level k, the most common first), ending in CR LF.
std::string LevelsLine(const int* SectionCounts, int Levels);
// For builders: the preamble line that names the language of a dictionary's words
// ("LANGUAGE de"), ending in CR LF; a dictionary without it is English. Codes are 1 to 16
// letters and underscores.
std::string LanguageLine(const std::string& Code);
bool IsLanguageCode(const std::string& Code);

// Opens a main dictionary; false (state unchanged) when one is open already, the file cannot
// be read, or it holds no main-dictionary header.
bool OpenMainDict(CEngine* Engine, const std::string& FileName);
// OpenMainDict of the file Opened's main dictionary was opened from, which then shares
// Opened's in-memory copy of it (read-only, kept while any engine holds it) instead of reading
// and indexing the file again, when the file still holds what that copy was made from.
// Engines that share one can answer on different threads at once. False as for OpenMainDict,
// or when Opened has no main dictionary.
bool OpenMainDictLike(CEngine* Engine, const CEngine* Opened);
// True when the word is in any open section (texts under 2 characters always are; a trailing
// 's is retried without it).
bool LookupWord(CEngine* Engine, const std::string& Word);
// LookupWord over the main-dictionary sections only. LookupWord is true exactly when this
// or LookupWord over the user dictionaries alone is, since each form the 's rule tries is
// looked up in every section.
bool LookupMainWord(CEngine* Engine, const std::string& Word);
// Closes and frees every section, main and user.
void CloseAllDicts(CEngine* Engine);

// Reads entry Index of Block. An index outside the section or a failed read gives an entry
// with no child and the last-of-node mark, which ends any node scan.
CEntry ReadEntry(CEngine* Engine, CBlock* Block, int32_t Index);
// Writes the entry in place (user dictionaries only; no cache is touched).
void WriteEntry(CEngine* Engine, CBlock* Block, int32_t Index, CEntry Entry);
// Re-reads the header of every user-dictionary section.
void RefreshHeaders(CEngine* Engine);

}  // namespace lexmoor
