#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "core/JobPool.h"

using namespace lexmoor;

namespace {

// Every job runs exactly once and all have run when RunJobs returns, round after round
// (workers that finished one round must take up the next).
TEST(JobPool, EachJobRunsOnceBeforeRunJobsReturns) {
  for (int count : {0, 1, 3, 100, 7, 1000}) {
    std::vector<std::atomic<int>> runs(static_cast<size_t>(count));
    RunJobs(count, [&](int k) { runs[static_cast<size_t>(k)].fetch_add(1); });
    for (int k = 0; k < count; ++k) ASSERT_EQ(runs[static_cast<size_t>(k)].load(), 1) << count;
  }
}

}  // namespace
