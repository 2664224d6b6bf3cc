// The bytes of a user dictionary judged before any change is made to them, and what can still
// be read from damaged ones. A sound file is what the insertion rules make: one letter tree
// whose nodes divide the entries in use among them, each node below the root reached by one
// entry before it.
#pragma once

#include <string>
#include <vector>

#include "lexmoor/DictCheck.h"
#include "lexmoor/Engine.h"
#include "user/UserTree.h"

namespace lexmoor {

// What is wrong with Bytes as a user dictionary; None when a change may be made to them.
CDictDamage CheckUserBytes(const FileBytes& Bytes);
// True when Bytes may be changed; else false with Error saying why, pointing a damaged
// dictionary to its repair.
bool RefuseDamaged(const FileBytes& Bytes, const std::string& DictPath, CError& Error);

// The words of 2 to 25 letters that Bytes hold through links a sound file could have: a link
// out of the entries held, backwards, into a node or to a node that another link also
// reaches is not followed, so no word appears that nobody added. False when Bytes hold no
// user-dictionary header.
bool ReadableUserWords(const FileBytes& Bytes, std::vector<std::string>& Words);

}  // namespace lexmoor
