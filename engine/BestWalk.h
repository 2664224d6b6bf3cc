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

// Called with each word of the section (in capitals) and its cost of editing it into the
// typed word, for every word whose cost is at most the budget.
using BestSink = std::function<void(const std::string& Word, int Cost)>;

// Word: the typed word in capitals, at most kBestMaxWord characters. ReadsLeft is the
// request's allowance of entry reads; the walk stops when it runs out.
void WalkSection(CEngine* Engine, CBlock* Block, const std::string& Word, int Budget,
                 int64_t& ReadsLeft, const BestSink& Found);
