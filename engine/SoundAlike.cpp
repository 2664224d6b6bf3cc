#include "SoundAlike.h"

#include "CharTables.h"
#include "Dictionary.h"
#include "LetterToSound.h"

void ScorePhoneme(CRequest& Request, std::string_view Candidate) {
  Candidate = Candidate.substr(0, kCandidateLength);
  char phonemes[kPhonemePrefix];
  size_t n = WordToPhonemes(Candidate, phonemes, kPhonemePrefix);
  OfferCandidate(Request.List, Candidate, Similarity({phonemes, n}, Request.Phonemes));
}

const StringList& SuggestPhoneme(CEngine* Engine, const std::string& Word, int Maximum) {
  RefreshHeaders(Engine);
  CRequest request;
  std::string model = StartRequest(request, Engine, Word, Maximum);
  if (!request.Word.empty()) {
    request.Phonemes = WordToPhonemes(request.Word).substr(0, kPhonemePrefix);
    request.Score = ScorePhoneme;
    request.PrefixLimit = kPhonemePrefix;
    request.Key = SoundKey(request.Word, nullptr);
    GatherCandidates(request);
  }
  return PublishCandidates(Engine, request.List, model);
}
