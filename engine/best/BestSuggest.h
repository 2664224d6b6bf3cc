// The bounds of the third suggestion kind (SuggestBest).
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/ReadBudget.h"
#include "lexmoor/Suggestions.h"

namespace lexmoor {

// Entry reads one request may make over all sections, and the most words it gathers, so that
// a damaged dictionary cannot keep it going; real requests stay far below both.
constexpr int64_t kBestReadAllowance = 250'000 / kReadBudgetDivisor;
constexpr size_t kBestFindAllowance = 20'000;
// The share of one part of the walk (a job of a section held in memory): the longest requests
// of a large list read about 12,000 entries in all.
constexpr int64_t kBestJobReadAllowance = kBestReadAllowance / 8;
constexpr size_t kBestJobFindAllowance = kBestFindAllowance / 4;

}  // namespace lexmoor
