// User dictionaries: one section edited in place, known by a handle. Every change reaches
// the file whole or not at all, also across a crash; a failure leaves the file as it was
// and its reason in Engine->LastError.
#pragma once

#include <cstdint>
#include <string>

#include "lexmoor/Engine.h"

namespace lexmoor {

// Handle of the opened dictionary, or -1 when the file cannot be opened, holds no
// user-dictionary header, or a change cut short cannot be undone. A file that may be read
// but not written is opened for reading: every change through the handle then fails, with
// the reason in LastError ("cannot write: Permission denied"). A file that CheckDictFile
// finds damaged, or no dictionary, opens for reading, but every change to it is refused
// (LastError names `lxm user repair`).
int16_t OpenUserDict(CEngine* Engine, const std::string& FileName);
// The same for looking words up only: the file is opened for reading, so nothing may be
// added through this handle. Nothing is written through it either when a crashed writer left
// a change half made: its reads see the words as they were before that change.
int16_t OpenUserDictReadOnly(CEngine* Engine, const std::string& FileName);
// Writes a new user dictionary holding Words (replacing any file; the new one appears whole
// under the name or not at all) and leaves it open. Words is switched to its sorted mode;
// words the dictionary cannot hold are left out (LastError says so). -1 when the file
// cannot be made.
int16_t CreateUserDict(CEngine* Engine, const std::string& FileName, StringList& Words);
// False for a negative or unknown handle; true otherwise, also when the word was refused or
// the file could not be written (LastError tells).
bool AddUserWord(CEngine* Engine, const std::string& Word, int16_t Handle);
// The engine's ResultList, sorted: every word of two or more letters, in capitals.
const StringList& ListUserWords(CEngine* Engine, int16_t Handle);
// Empties the dictionary in place; unknown handles are ignored.
void ResetUserDict(CEngine* Engine, int16_t Handle);
// Empties the dictionary and adds Words, as one change. False for an unknown handle.
bool RewriteUserDict(CEngine* Engine, int16_t Handle, const StringList& Words);

// Writes the words that can be read from the user dictionary From, damaged or not, into a new
// user dictionary To and leaves that open; From is only read. Only links that a sound file
// could hold are followed, so no word appears that nobody added. The number of words kept, or
// -1 (LastError says why) when From cannot be read or holds no user-dictionary header, when To
// exists and Existing is Keep, or when To cannot be made.
enum class ExistingFile { Keep, Replace };
int RepairUserDict(CEngine* Engine, const std::string& From, const std::string& To,
                   ExistingFile Existing);

// Why a word cannot be stored, in the order the checks are made.
enum class WordRefusal { None, OutsideAlphabet, NotAWord, TooLong, Full };
// Whether the dictionary with that handle can take Word as it is (the empty word it can).
WordRefusal CheckUserWord(CEngine* Engine, const std::string& Word, int16_t Handle);
// "only letters of the dictionary alphabet are stored", ...
const char* RefusalReason(WordRefusal Why);

// Steps, exposed for tests: one addition to the section with its header as B holds it.
bool AddToSection(CEngine* Engine, CBlock* B, const std::string& Word, bool Bulk);

}  // namespace lexmoor
