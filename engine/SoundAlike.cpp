/*
 * Ranks candidates by how alike their phoneme strings are to the typed word's, reusing the walk of
 * the typing-error search. SearchPhoneme fills the request with phonemes, their character counts,
 * a scoring step and a depth limit before GatherCandidates runs.
 */
#include "SoundAlike.h"

#include "CharTables.h"
#include "Dictionary.h"
#include "LetterToSound.h"
#include "PhonemeCache.h"
#include "UserSnapshot.h"

static_assert(PhonemeCache::kTextLength == kPhonemePrefix && kPhonemePrefix == kCandidateLength,
              "candidates and their phoneme strings are both cut to 30");

void ScorePhoneme(CRequest& Request, const CCandidateView& View) {
  std::string_view Candidate = View.Text.substr(0, kCandidateLength);
  std::string_view q = CachedPhonemes(Request.Engine, Candidate);
  // The bound can rule a candidate out only once the list is full, so it is not computed before
  // that.
  if (IsFull(Request.List) && WouldDrop(Request.List, SimilarityBound(q, Request.PhonemeCounts)))
    return;
  OfferCandidate(Request.List, Candidate, Similarity(q, Request.Phonemes));
}

std::string SearchPhoneme(CRequest& Request, CEngine* Engine, const std::string& Word,
                          int Maximum) {
  RefreshHeaders(Engine);
  RequestScope scope(Engine);
  std::string model = StartRequest(Request, Engine, Word, Maximum);
  if (Request.Word.empty()) return model;
  // Cut to the same length as the candidates' phoneme strings, so both sides are compared on equal
  // terms.
  Request.Phonemes = WordToPhonemes(Request.Word).substr(0, kPhonemePrefix);
  Request.PhonemeCounts = CountCharacters(Request.Phonemes);
  Request.Score = ScorePhoneme;
  Request.PrefixLimit = kPhonemePrefix;
  // The key comes from the letters, not the phonemes, because the walk compares it with spelled
  // prefixes.
  Request.Key = SoundKey(Request.Word, nullptr);
  GatherCandidates(Request);
  return model;
}

const StringList& SuggestPhoneme(CEngine* Engine, const std::string& Word, int Maximum) {
  CRequest request;
  std::string model = SearchPhoneme(request, Engine, Word, Maximum);
  return PublishCandidates(Engine, request.List, model);
}
