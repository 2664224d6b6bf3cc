// Suggestion requests. Each returns the engine's ResultList, best first, at most Maximum
// entries, each in the letter case of Word; the list stays the engine's.
#pragma once

#include <string>

#include "Engine.h"

// Candidates ranked by likeness to common typing errors.
const StringList& SuggestCloseMatch(CEngine* Engine, const std::string& Word, int Maximum);
// Candidates ranked by likeness of sound (letter-to-sound rules).
const StringList& SuggestPhoneme(CEngine* Engine, const std::string& Word, int Maximum);
