#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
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

TEST(JobPool, NoJobRunsNothing) {
  bool ran = false;
  RunJobs(0, [&](int) { ran = true; });
  RunJobs(-3, [&](int) { ran = true; });
  EXPECT_FALSE(ran);
}

TEST(JobPool, OneJobRunsOnTheCaller) {
  std::thread::id where;
  RunJobs(1, [&](int) { where = std::this_thread::get_id(); });
  EXPECT_EQ(where, std::this_thread::get_id());
}

// A throwing job reaches the caller, wherever it ran, and leaves the pool fit for the next
// round; a job that calls RunJobs gets its jobs run rather than a deadlock.
TEST(JobPool, ExceptionReachesTheCaller) {
  for (int count : {1, 2, 64}) {
    for (int thrower : {0, count - 1}) {
      EXPECT_THROW(RunJobs(count,
                           [&](int k) {
                             if (k == thrower) throw std::runtime_error("job failed");
                           }),
                   std::runtime_error)
          << count << " " << thrower;
    }
  }
  std::atomic<int> inner{0};
  RunJobs(8, [&](int) { RunJobs(4, [&](int) { inner.fetch_add(1); }); });
  EXPECT_EQ(inner.load(), 32);
}

// A job that throws while the caller runs the round alone must not leave the caller's later
// rounds on the caller alone. Run on a fresh thread: nothing else has marked it.
TEST(JobPool, RoundsSpreadAgainAfterAThrowingJob) {
  if (UsableCpus() < 2) GTEST_SKIP() << "one CPU: every round runs on the caller";
  bool spread = false;
  std::thread caller([&] {
    EXPECT_THROW(RunJobs(2, [](int) { throw std::runtime_error("job failed"); }),
                 std::runtime_error);
    // The first job lasts long enough to be worth sharing the rest; the caller's later jobs
    // wait, up to a bound, for a worker to take one.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    const std::thread::id self = std::this_thread::get_id();
    std::atomic<bool> workerRan{false};
    RunJobs(16, [&](int k) {
      if (k == 0) return std::this_thread::sleep_for(std::chrono::milliseconds(3));
      if (std::this_thread::get_id() != self) workerRan = true;
      while (!workerRan && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    });
    spread = workerRan;
  });
  caller.join();
  EXPECT_TRUE(spread);
}

TEST(JobPool, UsableCpusIsAtMostWhatTheMachineHas) {
  EXPECT_GE(UsableCpus(), 1);
  EXPECT_LE(static_cast<unsigned>(UsableCpus()), std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace
