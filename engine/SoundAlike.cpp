#include "SoundAlike.h"

#include "CharTables.h"
#include "Dictionary.h"
#include "LetterToSound.h"

void ScorePhoneme(CRequest& Request, std::string_view Candidate) {
  Candidate = Candidate.substr(0, kCandidateLength);
  char phonemes[kPhonemePrefix];
  size_t n = WordToPhonemes(Candidate, phonemes, kPhonemePrefix);
  std::string_view q(phonemes, n);
  if (WouldDrop(Request.List, SimilarityBound(q, Request.Phonemes))) return;
  OfferCandidate(Request.List, Candidate, Similarity(q, Request.Phonemes));
}

std::string SearchPhoneme(CRequest& Request, CEngine* Engine, const std::string& Word,
                          int Maximum) {
  RefreshHeaders(Engine);
  std::string model = StartRequest(Request, Engine, Word, Maximum);
  if (Request.Word.empty()) return model;
  Request.Phonemes = WordToPhonemes(Request.Word).substr(0, kPhonemePrefix);
  Request.Score = ScorePhoneme;
  Request.PrefixLimit = kPhonemePrefix;
  Request.Key = SoundKey(Request.Word, nullptr);
  GatherCandidates(Request);
  return model;
}

const StringList& SuggestPhoneme(CEngine* Engine, const std::string& Word, int Maximum) {
  CRequest request;
  std::string model = SearchPhoneme(request, Engine, Word, Maximum);
  return PublishCandidates(Engine, request.List, model);
}
