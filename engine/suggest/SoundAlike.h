// Sound-alike suggestions: the typing-error search, ranked by likeness of phoneme strings.
#pragma once

#include <string>
#include <string_view>

#include "suggest/CloseMatch.h"

namespace lexmoor {

// Deepest prefix the sound-alike walk holds; phoneme strings are compared on this many
// characters too.
constexpr int kPhonemePrefix = 30;

// The search of a sound-alike request, up to the hand-over (see SearchCloseMatch).
std::string SearchPhoneme(CRequest& Request, CEngine* Engine, const std::string& Word, int Maximum);
void ScorePhoneme(CRequest& Request, const CCandidateView& Candidate);

}  // namespace lexmoor
