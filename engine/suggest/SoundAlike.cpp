#include "suggest/SoundAlike.h"

#include "lexmoor/CharTables.h"
#include "lexmoor/WordRule.h"
#include "sound/LetterToSound.h"
#include "sound/PhonemeCache.h"

namespace lexmoor {

static_assert(CPhonemeCache::kTextLength == kPhonemePrefix && kPhonemePrefix == kCandidateLength,
              "candidates and their phoneme strings are both cut to 30");

void ScorePhoneme(CRequest& Request, const CCandidateView& View) {
  std::string_view Candidate = View.Text.substr(0, kCandidateLength);
  std::string_view q = CachedPhonemes(Request.Engine, Candidate, CPhonemeCache::Room::Large);
  if (IsFull(Request.List) && WouldDrop(Request.List, SubsequenceBound(q, *Request.PhonemePlaces)))
    return;
  OfferCandidate(Request.List, Candidate, Similarity(q, Request.Phonemes));
}

std::string SearchPhoneme(CRequest& Request, CEngine* Engine, const std::string& Word,
                          int Maximum) {
  CTextPlaces places;
  Request.PhonemePlaces = &places;
  std::string model = RunRequest(Request, Engine, Word, Maximum, [](CRequest& R) {
    R.Phonemes = WordToPhonemes(R.Word).substr(0, kPhonemePrefix);
    *R.PhonemePlaces = PlacesOf(R.Phonemes);
    R.Score = ScorePhoneme;
    R.Bare = false;
    R.PrefixLimit = kPhonemePrefix;
  });
  Request.PhonemePlaces = nullptr;
  return model;
}

const StringList& SuggestPhoneme(CEngine* Engine, const std::string& Word, int Maximum) {
  CRequest request;
  std::string model = SearchPhoneme(request, Engine, DictionarySpelling(Word), Maximum);
  return PublishCandidates(Engine, request.List, model, Word);
}

}  // namespace lexmoor
