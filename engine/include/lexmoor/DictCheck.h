// The structure of a dictionary file checked: its headers, its sections and their letter
// trees. Reading stays lenient, as the format is; what this finds decides whether a user
// dictionary may be written, and what a person is told about a main one.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "lexmoor/Engine.h"

namespace lexmoor {

struct CDictDamage {
  enum class Kind : uint8_t { None, Damaged, NotADictionary };
  Kind What = Kind::None;
  // For a person: what is wrong ("the file is cut short"); for NotADictionary the whole
  // verdict ("not a Lexmoor dictionary").
  std::string Reason;
};

// "damaged dictionary: REASON", or the verdict on a file that is none; empty when sound.
std::string DamageMessage(const CDictDamage& Damage);

// Checks the file as the kind of dictionary its first header says. A file whose first header
// cannot be read is damaged when its preamble is a Lexmoor one, else no dictionary. Work and
// memory in proportion to the file's size.
CDictDamage CheckDictFile(const std::string& FileName);
// Checks the engine's open main dictionary from what opening it read; no file access. Entries
// reads every entry once, which finds all that lookups and suggestions could meet; Walk also
// follows the trees, as CheckDictFile does, to find loops, which only a listing would meet.
enum class TreeCheck { Entries, Walk };
CDictDamage CheckMainDict(const CEngine* Engine, TreeCheck Depth = TreeCheck::Entries);

using WordSink = std::function<void(const std::string&)>;
// Calls Sink for every word of the engine's open sections, depth first in entry order, section
// by section, in capitals. A damaged file's walk stops where it would loop, leave its section
// or list more than a file of its size can hold; false then.
bool ListDictWords(CEngine* Engine, const WordSink& Sink);

}  // namespace lexmoor
