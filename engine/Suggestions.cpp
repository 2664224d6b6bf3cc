/*
 * Answers both kinds of request with the engine's own result list, emptied and set to unsorted,
 * whatever the word or maximum.
 */
#include "Suggestions.h"

// Placeholder until the suggestion walks land.
const StringList& SuggestCloseMatch(CEngine* Engine, const std::string&, int) {
  Engine->ResultList.Clear();
  Engine->ResultList.SetMode(StringList::Mode::Unsorted);
  return Engine->ResultList;
}

const StringList& SuggestPhoneme(CEngine* Engine, const std::string& Word, int Maximum) {
  return SuggestCloseMatch(Engine, Word, Maximum);
}
