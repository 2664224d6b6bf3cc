// The typing-error passes walked apart, on several threads, and offered in pass order.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>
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
  // The request's list drops every score up to this (see Offering::Floor).
  const std::atomic<int>* Floor = nullptr;
};

// The highest score the list drops (OfferCandidate would), or -1 when it takes any.
int DroppedUpTo(const CCandidateList& List) {
  if (!IsFull(List)) return -1;
  return List.Capacity == 0 ? INT16_MAX : List.Entries[List.Capacity - 1].Score;
}

void ScoreInPass(CRequest& Request, const CCandidateView& Candidate) {
  auto& pass = static_cast<CPass&>(Request);
  // The highest score that the request's list or the pass's own drops.
  int dropped = std::max(pass.Floor->load(std::memory_order_relaxed), DroppedUpTo(pass.List));
  // BoundOfShared <= dropped, without its division.
  int lengths = static_cast<int>(Candidate.Bare.size()) + pass.WordCounts.Length;
  if (lengths == 0 ? dropped >= 0 : 200 * Candidate.Shared < (dropped + 1) * lengths) return;
  int16_t score = Similarity(Candidate.Bare, pass.Word);
  if (score <= dropped) return;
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
  // Read when the main dictionary opened: any thread may look it up.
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

// A wave's passes offered to the request in pass order as soon as each pass and all before it
// are done. A list only gets harder to enter, so whatever it drops once offered so far, it drops
// when a later pass is offered too: the passes skip scoring those candidates. On one CPU the
// passes run in order, each pruned by all before it, as one walk over the sections would be.
class Offering {
 public:
  Offering(CRequest& Request, std::vector<CPass>& Passes, size_t Count)
      : request_(Request), passes_(Passes), done_(Count, 0) {
    floor_.store(DroppedUpTo(Request.List), std::memory_order_relaxed);
  }
  const std::atomic<int>* Floor() const { return &floor_; }

  void Done(size_t Pass) {
    std::lock_guard<std::mutex> lock(mutex_);
    done_[Pass] = 1;
    for (; next_ < done_.size() && done_[next_]; ++next_) OfferPass(request_, passes_[next_]);
    floor_.store(DroppedUpTo(request_.List), std::memory_order_relaxed);
  }

 private:
  CRequest& request_;
  std::vector<CPass>& passes_;
  std::mutex mutex_;
  std::vector<uint8_t> done_;
  size_t next_ = 0;  // the first pass not offered
  std::atomic<int> floor_{-1};
};

}  // namespace

void GatherCloseMatch(CRequest& Request) {
  std::vector<std::pair<char, CBlock*>> order;
  for (char first : FirstLetterAlternatives(static_cast<unsigned char>(Request.Word[0])))
    for (CBlock* b = Request.Engine->Blocks; b; b = b->Next) order.emplace_back(first, b);
  // Kept from request to request, so that neither the lists nor the vectors are made anew.
  thread_local std::vector<CPass> kept(kWavePasses);
  std::vector<CPass>& passes = kept;  // the jobs' threads must see this thread's
  std::vector<size_t> apart;
  for (size_t start = 0; start < order.size() && Request.ReadsLeft > 0; start += kWavePasses) {
    size_t n = std::min(kWavePasses, order.size() - start);
    Offering offering(Request, passes, n);
    apart.clear();
    for (size_t k = 0; k < n; ++k) {
      StartPass(passes[k], Request, order[start + k].first, order[start + k].second);
      passes[k].Floor = offering.Floor();
      // Without an image the entries come through the engine's caches, which are not shared.
      if (passes[k].Image) {
        apart.push_back(k);
      } else {
        WalkPass(passes[k]);
        offering.Done(k);
      }
    }
    RunJobs(static_cast<int>(apart.size()), [&](int j) {
      WalkPass(passes[apart[j]]);
      offering.Done(apart[j]);
    });
  }
  SplitCandidates(Request);
}

}  // namespace lexmoor
