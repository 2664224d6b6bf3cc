/*
 * Finds dictionary words close to a typed word by walking the letter trees of all open sections
 * and scoring the words met on the way. A request is set up first (list, capital word, scoring
 * step, sound key), because GatherCandidates and the walk below it read all of these from
 * CRequest. The walk descends only where the prefix's key agrees with the request's key, and
 * Request.Score decides how a word is ranked, which lets another kind of request reuse the same
 * search.
 */
#include "CloseMatch.h"

#include <algorithm>

#include "CharTables.h"
#include "Dictionary.h"
#include "FirstLetters.h"

namespace {

bool IsAOrI(char c) {
  return c == 'A' || c == 'I';
}

}  // namespace

std::string StartRequest(CRequest& Request, CEngine* Engine, const std::string& Word, int Maximum) {
  Request.Engine = Engine;
  Request.List.Count = 0;
  Request.List.Capacity = static_cast<uint8_t>(std::clamp(Maximum, 0, kMaxCandidates));
  std::string model = Word.substr(0, kMaxWordLength);
  Request.Word = UpCaseWord(model);
  return model;
}

CSoundKey SoundKeyOfWord(const std::string& Word) {
  return SoundKey(UpCaseWord(Word.substr(0, kMaxWordLength)), nullptr);
}

void CollectCandidates(CRequest& Request, CBlock* Block, int32_t Node, CPrefix& Prefix) {
  int32_t last = LastEntryOf(Block);
  // Add changes the key in place, so each sibling has to start again from the parent's key.
  const CKeyBuilder parentKey = Prefix.Key;
  for (int32_t e = Node; e <= last; ++e) {
    if (Request.ReadsLeft <= 0) return;
    --Request.ReadsLeft;
    CEntry x = ReadEntry(Request.Engine, Block, e);
    char letter = static_cast<char>(Alphabet[x.Flags]);
    // Length is not raised yet, so the next sibling overwrites this letter.
    Prefix.Text[Prefix.Length] = letter;
    std::string_view extended(Prefix.Text, static_cast<size_t>(Prefix.Length) + 1);
    // The key prunes only the descent: a word ending here is scored without its last letter being
    // checked against the key.
    if (x.Flags & kWordEnd) Request.Score(Request, extended);
    // A path deeper than the prefix holds is not followed. The longer prefix's key takes its
    // missing places from the request's key, so only the places it fills are compared.
    if (x.Child != 0 && Prefix.Length < Request.PrefixLimit) {
      Prefix.Key = parentKey;
      Prefix.Key.Add(static_cast<unsigned char>(letter));
      if (Prefix.Key.AgreesWith(Request.Key)) {
        ++Prefix.Length;
        CollectCandidates(Request, Block, x.Child, Prefix);
        --Prefix.Length;
      }
    }
    if (x.Flags & kLastOfNode) return;
  }
}

// Apostrophes are left out for the comparison only, so DON'T scores 100 against a typed DONT,
// while the list receives the spelling with its apostrophe.
void ScoreCloseMatch(CRequest& Request, std::string_view Candidate) {
  Candidate = Candidate.substr(0, kCandidateLength);
  char bare[kCandidateLength];
  size_t n = 0;
  for (char c : Candidate)
    if (c != '\'') bare[n++] = c;
  std::string_view text(bare, n);
  if (WouldDrop(Request.List, SimilarityBound(text, Request.Word))) return;
  OfferCandidate(Request.List, Candidate, Similarity(text, Request.Word));
}

void SplitCandidates(CRequest& Request) {
  const std::string& w = Request.Word;
  int n = static_cast<int>(w.size());
  int first = IsAOrI(w.front()) ? 1 : 2;
  int last = IsAOrI(w.back()) ? n - 1 : n - 2;
  for (int d = first; d <= last; ++d) {
    std::string left = w.substr(0, static_cast<size_t>(d));
    std::string right = w.substr(static_cast<size_t>(d));
    if (LookupWord(Request.Engine, left) && LookupWord(Request.Engine, right))
      Request.Score(Request, left + " " + right);
  }
}

void GatherCandidates(CRequest& Request) {
  std::string_view alternatives =
      FirstLetterAlternatives(static_cast<unsigned char>(Request.Word[0]));
  for (char first : alternatives) {
    // Only the first place changes between passes; the other three codes stay those of the typed
    // word. ReadsLeft is not reset, so all passes share one allowance.
    Request.Key[0] = static_cast<unsigned char>(first);
    for (CBlock* b = Request.Engine->Blocks; b; b = b->Next) {
      CPrefix prefix;
      CollectCandidates(Request, b, 1, prefix);
    }
  }
  // Coming last, a two-word reading that ties with a listed word ranks below it.
  SplitCandidates(Request);
}

std::string SearchCloseMatch(CRequest& Request, CEngine* Engine, const std::string& Word,
                             int Maximum) {
  RefreshHeaders(Engine);
  std::string model = StartRequest(Request, Engine, Word, Maximum);
  // GatherCandidates reads Word[0], so an empty word must leave here, with an empty list.
  if (Request.Word.empty()) return model;
  Request.Score = ScoreCloseMatch;
  Request.Key = SoundKey(Request.Word, nullptr);
  GatherCandidates(Request);
  return model;
}

const StringList& SuggestCloseMatch(CEngine* Engine, const std::string& Word, int Maximum) {
  CRequest request;
  std::string model = SearchCloseMatch(request, Engine, Word, Maximum);
  return PublishCandidates(Engine, request.List, model);
}
