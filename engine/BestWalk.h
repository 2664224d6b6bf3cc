// The edit walk of SuggestBest: a depth-first walk of one section's letter tree that carries
// one row of weighted edit costs per letter and leaves every branch that the budget cannot
// reach.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Engine.h"

// Longest typed word the walk compares (longer words are cut), and the deepest it descends.
constexpr int kBestMaxWord = 30;
constexpr int kBestMaxDepth = 40;

// The typed word with its costs laid out for the walk; made once per request.
struct CWalkPlan {
  int Length = 0;
  uint8_t Typed[kBestMaxWord + 1] = {};    // 1-based letter codes
  int16_t Sub[64][kBestMaxWord + 1] = {};  // letter c typed as Typed[j]
  int16_t Ins[kBestMaxWord + 1] = {};      // Typed[j] typed in excess
  uint32_t SwapAt[64] = {};                // bit j: Typed[j - 1] is letter c
};

// Word: the typed word in capitals; cut to kBestMaxWord characters.
void MakeWalkPlan(const std::string& Word, CWalkPlan& Plan);

// Called with each word of the section (in capitals) and its cost of editing it into the
// typed word, for every word whose cost is at most the budget.
using BestSink = std::function<void(const std::string& Word, int Cost)>;

// ReadsLeft is the request's allowance of entry reads; the walk stops when it runs out.
void WalkSection(CEngine* Engine, CBlock* Block, const CWalkPlan& Plan, int Budget,
                 int64_t& ReadsLeft, const BestSink& Found);
