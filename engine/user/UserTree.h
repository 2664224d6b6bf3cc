// The letter tree of a user dictionary, edited in a copy of the file's bytes so that the
// change can reach the file all at once (see UserJournal.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lexmoor/Engine.h"

namespace lexmoor {

using FileBytes = std::vector<unsigned char>;

// How the preamble of every user dictionary begins.
inline constexpr std::string_view kUserDictTitle = "USER DICTIONARY";

// A stored word has at most this many letters; additions keep EntriesUsed below the limit, so
// that entry numbers stay below the free-slot mark.
inline constexpr size_t kMaxUserWordLength = 25;
inline constexpr int32_t kUserEntryLimit = 64000;

// The 1578 bytes of a new, empty user dictionary.
FileBytes NewUserFile();
// The header fields and EntryBase of a new user dictionary.
void SetNewHeader(CBlock* B);

// Inserts the capitalised word W into the tree held in Bytes, keeping B's EntriesUsed up to
// date. Bulk takes the shorter correction of child indices, right only for words given in
// order (see MakeRoom).
void InsertWord(CBlock* B, FileBytes& Bytes, const std::string& W, bool Bulk);
// Writes B's five header fields into Bytes at HeaderPos.
void StoreHeader(const CBlock* B, FileBytes& Bytes);

}  // namespace lexmoor
