// How SuggestBest tells that two words sound the same.
#pragma once

#include <string>

#include "lexmoor/Engine.h"

namespace lexmoor {

// The sound of a word in capitals, as a text that equals another word's exactly when the
// two sound the same by the letter-to-sound rules; empty when it is unknown.
std::string SoundOf(const std::string& Word);
// SoundOf(Text) == Sound, through the engine's phoneme cache: the same dictionary words are
// found again and again.
bool SoundsAs(CEngine* Engine, const std::string& Text, const std::string& Sound);

}  // namespace lexmoor
