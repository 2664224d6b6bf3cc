// Copying the engine's string lists into list boxes.
#pragma once

#include "lexmoor/StringList.h"

class QListWidget;

namespace lexmoor {

// Replaces the items of List by the words of Words (cp1252), in their order.
void SetSuggestItems(QListWidget* List, const StringList& Words);
// In place of suggestions for a word with a letter beyond the dictionaries' alphabet (their
// search cannot spell it): one line saying so, which cannot be chosen.
void ShowUnspellableNote(QListWidget* List);

}  // namespace lexmoor
