// Sound-alike suggestions: the typing-error search, ranked by likeness of phoneme strings.
#pragma once

#include <string>
#include <string_view>

#include "CloseMatch.h"

// Deepest prefix the sound-alike walk holds; phoneme strings are compared on this many
// characters too.
constexpr int kPhonemePrefix = 30;

void ScorePhoneme(CRequest& Request, std::string_view Candidate);
