// The typing-error passes walked apart, on several threads, and offered in pass order.
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "core/JobPool.h"
#include "dictionary/SectionImages.h"
#include "suggest/CloseMatch.h"
#include "suggest/FirstLetters.h"

namespace lexmoor {

namespace {

// Passes walked at a time: enough for every pass of a request on the shipped dictionaries,
// so that its long passes overlap. How many reads the request has left is known only between
// waves, so each pass of a wave may read that many: the wave's size bounds what a damaged
// dictionary can cost beyond the request's own budget.
constexpr size_t kWavePasses = 64;

struct CFound {
  CCandidate Candidate;
  int64_t Read = 0;  // the pass's entry read that found it, counted from 1
};

// One first-letter alternative over one section. It keeps what it found in the order found,
// but only what a list of its own would take: the request's list holds those candidates and
// more, so it drops whatever the pass's list drops.
struct CPass : CRequest {
  CBlock* Block = nullptr;
  int64_t Budget = 0;
  std::vector<CFound> Found;
};

void ScoreInPass(CRequest& Request, const CCandidateView& Candidate) {
  auto& pass = static_cast<CPass&>(Request);
  if (IsFull(pass.List) &&
      WouldDrop(pass.List, BoundOfShared(Candidate.Shared, static_cast<int>(Candidate.Bare.size()),
                                         pass.WordCounts.Length)))
    return;
  int16_t score = Similarity(Candidate.Bare, pass.Word);
  if (WouldDrop(pass.List, score)) return;
  OfferCandidate(pass.List, Candidate.Text, score);
  CFound& f = pass.Found.emplace_back();
  f.Candidate.Length =
      static_cast<uint8_t>(std::min<size_t>(Candidate.Text.size(), kCandidateLength));
  std::memcpy(f.Candidate.Text, Candidate.Text.data(), f.Candidate.Length);
  f.Candidate.Score = score;
  f.Read = pass.Budget - pass.ReadsLeft;
}

// Only what the walk and the scoring read is taken from the request: copying its list
// for every pass would cost more than many of the passes.
void StartPass(CPass& Pass, const CRequest& Request, char First, CBlock* Block) {
  Pass.Engine = Request.Engine;
  Pass.Word = Request.Word;
  Pass.WordCounts = Request.WordCounts;
  Pass.Key = Request.Key;
  Pass.Key[0] = static_cast<unsigned char>(First);
  Pass.PrefixLimit = Request.PrefixLimit;
  Pass.List.Count = 0;
  Pass.List.Capacity = Request.List.Capacity;
  Pass.Score = ScoreInPass;
  Pass.Block = Block;
  Pass.Budget = Request.ReadsLeft;
  Pass.ReadsLeft = Request.ReadsLeft;
  Pass.Found.clear();
  // Images are built on the calling thread: the engine's table of them is shared.
  int32_t count = 0;
  Pass.Image = SectionImage(Request.Engine, Block, count);
}

void WalkPass(CPass& Pass) {
  CPrefix prefix;
  CollectCandidates(Pass, Pass.Block, 1, prefix);
}

// What the pass would have found with only the reads the request has left, and those reads.
void OfferPass(CRequest& Request, const CPass& Pass) {
  int64_t allowed = Request.ReadsLeft;
  for (const CFound& f : Pass.Found) {
    if (f.Read > allowed) break;
    OfferCandidate(Request.List, f.Candidate.View(), f.Candidate.Score);
  }
  Request.ReadsLeft -= std::min(Pass.Budget - Pass.ReadsLeft, allowed);
}

}  // namespace

void GatherCloseMatch(CRequest& Request) {
  std::vector<std::pair<char, CBlock*>> order;
  for (char first : FirstLetterAlternatives(static_cast<unsigned char>(Request.Word[0])))
    for (CBlock* b = Request.Engine->Blocks; b; b = b->Next) order.emplace_back(first, b);
  // Kept from request to request, so that neither the lists nor the vectors are made anew.
  thread_local std::vector<CPass> passes(kWavePasses);
  std::vector<CPass*> apart;
  for (size_t start = 0; start < order.size() && Request.ReadsLeft > 0; start += kWavePasses) {
    size_t n = std::min(kWavePasses, order.size() - start);
    apart.clear();
    for (size_t k = 0; k < n; ++k) {
      StartPass(passes[k], Request, order[start + k].first, order[start + k].second);
      // Without an image the entries come through the engine's caches, which are not shared.
      if (passes[k].Image)
        apart.push_back(&passes[k]);
      else
        WalkPass(passes[k]);
    }
    RunJobs(static_cast<int>(apart.size()), [&](int j) { WalkPass(*apart[j]); });
    for (size_t k = 0; k < n; ++k) OfferPass(Request, passes[k]);
  }
  SplitCandidates(Request);
}

}  // namespace lexmoor
