// User dictionaries: one section edited in place, known by a handle.
#pragma once

#include <cstdint>
#include <string>

#include "lexmoor/Engine.h"

namespace lexmoor {

// Handle of the opened dictionary, or -1 when the file cannot be opened for reading and
// writing or holds no user-dictionary header.
int16_t OpenUserDict(CEngine* Engine, const std::string& FileName);
// The same for looking words up only: the file is opened for reading, so nothing may be
// added through this handle.
int16_t OpenUserDictReadOnly(CEngine* Engine, const std::string& FileName);
// Writes a new, empty user dictionary (replacing any file), adds Words and leaves it open.
// Words is switched to its sorted mode. -1 when the file cannot be made.
int16_t CreateUserDict(CEngine* Engine, const std::string& FileName, StringList& Words);
// False for a negative or unknown handle; true otherwise, also when the word was refused.
bool AddUserWord(CEngine* Engine, const std::string& Word, int16_t Handle);
// The engine's ResultList, sorted: every word of two or more letters, in capitals.
const StringList& ListUserWords(CEngine* Engine, int16_t Handle);
// Empties the dictionary in place; unknown handles are ignored.
void ResetUserDict(CEngine* Engine, int16_t Handle);

// Steps, exposed for tests.
bool AddToSection(CEngine* Engine, CBlock* B, const std::string& Word, bool Bulk);

}  // namespace lexmoor
