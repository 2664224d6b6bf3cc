// Sound-alike suggestions: the typing-error search, ranked by likeness of phoneme strings.
#pragma once

#include <string>
#include <string_view>

#include "sound/LetterToSound.h"
#include "suggest/CloseMatch.h"

namespace lexmoor {

// Deepest prefix the sound-alike walk holds; phoneme strings are compared on this many
// characters too.
constexpr int kPhonemePrefix = 30;

// What a sound-alike request keeps while it scores: where the word's phoneme string holds
// each character, and the translations of the candidates along the walk.
struct CPhonemeScoring {
  CTextPlaces Places;
  CPhonemePath Path;
};

// The search of a sound-alike request, up to the hand-over (see SearchCloseMatch).
std::string SearchPhoneme(CRequest& Request, CEngine* Engine, const std::string& Word, int Maximum);
void ScorePhoneme(CRequest& Request, const CCandidateView& Candidate);

}  // namespace lexmoor
