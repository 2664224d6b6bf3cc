#include "suggest/CloseMatch.h"

#include <algorithm>

#include "dictionary/EntryCache.h"
#include "dictionary/SectionImages.h"
#include "lexmoor/CharTables.h"
#include "lexmoor/Dictionary.h"
#include "lexmoor/WordRule.h"
#include "suggest/FirstLetters.h"
#include "user/UserSnapshot.h"

namespace lexmoor {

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
  Request.WordCounts = CountCharacters(Request.Word);
  return model;
}

CSoundKey SoundKeyOfWord(const std::string& Word) {
  return SoundKey(UpCaseWord(Word.substr(0, kMaxWordLength)), nullptr);
}

std::string SoundKeyText(const std::string& Word) {
  std::string shown;
  for (unsigned char c : SoundKeyOfWord(Word))
    shown += c == 0 ? '0' : c <= 7 ? static_cast<char>('0' + c) : static_cast<char>(c);
  return shown;
}

void CPrefix::Push(const CTextCounts& Word) {
  auto c = static_cast<unsigned char>(Text[Length]);
  bool took = false;
  if (Length < kCandidateLength && c != '\'') {
    Bare[BareLength++] = static_cast<char>(c);
    took = Used[c] < Word.Count[c];
    Used[c] += took;
    Shared += took;
  }
  Took[Length++] = took;
}

void CPrefix::Pop() {
  auto c = static_cast<unsigned char>(Text[--Length]);
  if (Length < kCandidateLength && c != '\'') --BareLength;
  Used[c] -= Took[Length];
  Shared -= Took[Length];
}

CCandidateView CPrefix::Extended(const CTextCounts& Word) {
  CCandidateView v{
      {Text, static_cast<size_t>(Length) + 1}, {Bare, static_cast<size_t>(BareLength)}, Shared};
  auto c = static_cast<unsigned char>(Text[Length]);
  if (Length < kCandidateLength && c != '\'') {
    Bare[BareLength] = static_cast<char>(c);  // past the prefix's own bare letters
    v.Bare = {Bare, static_cast<size_t>(BareLength) + 1};
    v.Shared += Used[c] < Word.Count[c];
  }
  return v;
}

CCandidateView ViewOf(std::string_view Text, const CTextCounts& Word,
                      char (&Buffer)[kCandidateLength]) {
  size_t n = 0;
  for (char c : Text.substr(0, kCandidateLength))
    if (c != '\'') Buffer[n++] = c;
  std::string_view bare(Buffer, n);
  return {Text, bare, SharedCount(bare, Word)};
}

namespace {

// Bare: the walk keeps the prefix's bare letters and shared count, for the typing-error score.
template <bool Bare>
void Collect(CRequest& Request, CBlock* Block, int32_t Node, CPrefix& Prefix) {
  int32_t last = LastEntryOf(Block);
  const CKeyBuilder parentKey = Prefix.Key;
  const unsigned char* block = nullptr;  // main sections: the cached block of entry e
  for (int32_t e = Node; e <= last; ++e) {
    if (Request.ReadsLeft <= 0) return;
    --Request.ReadsLeft;
    CEntry x;
    if (Request.Image) {
      x = DecodeEntry(Request.Image + (e - 1) * kEntrySize);
    } else if (Block->Cache) {
      if (!block || (e & 7) == 0) block = CachedBlock(Block, e);
      x = DecodeEntry(block + (e & 7) * kEntrySize);
    } else {
      x = ReadEntry(Request.Engine, Block, e);
    }
    char letter = static_cast<char>(Alphabet[x.Flags]);
    Prefix.Text[Prefix.Length] = letter;
    if (x.Flags & kWordEnd)
      Request.Score(
          Request,
          Bare ? Prefix.Extended(Request.WordCounts)
               : CCandidateView{{Prefix.Text, static_cast<size_t>(Prefix.Length) + 1}, {}, 0});
    // A path deeper than the prefix holds is not followed. The longer prefix's key takes its
    // missing places from the request's key, so only the place it adds is compared.
    if (x.Child != 0 && Prefix.Length < Request.PrefixLimit) {
      Prefix.Key = parentKey;
      if (Prefix.Key.AddAgreeing(static_cast<unsigned char>(letter), Request.Key)) {
        if (Bare)
          Prefix.Push(Request.WordCounts);
        else
          ++Prefix.Length;
        Collect<Bare>(Request, Block, x.Child, Prefix);
        if (Bare)
          Prefix.Pop();
        else
          --Prefix.Length;
      }
    }
    if (x.Flags & kLastOfNode) return;
  }
}

}  // namespace

void CollectCandidates(CRequest& Request, CBlock* Block, int32_t Node, CPrefix& Prefix) {
  if (Request.Bare)
    Collect<true>(Request, Block, Node, Prefix);
  else
    Collect<false>(Request, Block, Node, Prefix);
}

void ScoreCloseMatch(CRequest& Request, const CCandidateView& Candidate) {
  if (IsFull(Request.List) &&
      WouldDrop(Request.List,
                BoundOfShared(Candidate.Shared, static_cast<int>(Candidate.Bare.size()),
                              Request.WordCounts.Length)))
    return;
  OfferCandidate(Request.List, Candidate.Text, Similarity(Candidate.Bare, Request.Word));
}

void SplitCandidates(CRequest& Request) {
  const std::string& w = Request.Word;
  int n = static_cast<int>(w.size());
  int first = IsAOrI(w.front()) ? 1 : 2;
  int last = IsAOrI(w.back()) ? n - 1 : n - 2;
  for (int d = first; d <= last; ++d) {
    std::string left = w.substr(0, static_cast<size_t>(d));
    std::string right = w.substr(static_cast<size_t>(d));
    if (LookupWord(Request.Engine, left) && LookupWord(Request.Engine, right)) {
      std::string text = left + " " + right;
      char bare[kCandidateLength];
      Request.Score(Request, ViewOf(text, Request.WordCounts, bare));
    }
  }
}

void GatherCandidates(CRequest& Request) {
  std::string_view alternatives =
      FirstLetterAlternatives(static_cast<unsigned char>(Request.Word[0]));
  for (char first : alternatives) {
    Request.Key[0] = static_cast<unsigned char>(first);
    for (CBlock* b = Request.Engine->Blocks; b; b = b->Next) {
      int32_t count = 0;
      Request.Image = SectionImage(Request.Engine, b, count);
      CPrefix prefix;
      CollectCandidates(Request, b, 1, prefix);
    }
  }
  Request.Image = nullptr;
  SplitCandidates(Request);
}

std::string RunRequest(CRequest& Request, CEngine* Engine, const std::string& Word, int Maximum,
                       void (*Prepare)(CRequest&), void (*Gather)(CRequest&)) {
  RefreshHeaders(Engine);
  RequestScope scope(Engine);
  std::string model = StartRequest(Request, Engine, Word, Maximum);
  if (Request.Word.empty()) return model;
  Prepare(Request);
  Request.Key = SoundKey(Request.Word, nullptr);
  Gather(Request);
  return model;
}

std::string SearchCloseMatch(CRequest& Request, CEngine* Engine, const std::string& Word,
                             int Maximum) {
  return RunRequest(
      Request, Engine, Word, Maximum, [](CRequest& R) { R.Score = ScoreCloseMatch; },
      GatherCloseMatch);
}

const StringList& SuggestCloseMatch(CEngine* Engine, const std::string& Word, int Maximum) {
  CRequest request;
  std::string model = SearchCloseMatch(request, Engine, DictionarySpelling(Word), Maximum);
  return PublishCandidates(Engine, request.List, model, Word);
}

}  // namespace lexmoor
