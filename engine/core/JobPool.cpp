#include "core/JobPool.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace lexmoor {

namespace {

constexpr unsigned kMaxWorkers = 4;
// Requests come in quick runs (a pipe answering a document): a worker waits this long for the
// next round before it sleeps, as waking a sleeping thread costs about as much as a request.
constexpr auto kSpin = std::chrono::microseconds(500);

// Lets a spinning thread give way to its sibling on the same core.
inline void Relax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

// The processors this process may run on (taskset, a container's limit), at least 1: workers
// beyond them only spin in the way of the caller.
unsigned UsableCpus() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  return std::max(1u, std::thread::hardware_concurrency());
}

class Pool {
 public:
  Pool() {
    unsigned n = std::min(kMaxWorkers, UsableCpus() - 1);
    try {
      for (unsigned k = 0; k < n; ++k) workers_.emplace_back([this] { Serve(); });
    } catch (const std::system_error&) {
      // Fewer workers; the caller runs what they do not.
    }
  }
  ~Pool() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
  }

  void Run(int count, const std::function<void(int)>& job) {
    std::lock_guard<std::mutex> one(running_);
    job_ = &job;
    count_ = count;
    next_ = 0;
    busy_ = static_cast<int>(workers_.size());
    {
      std::lock_guard<std::mutex> lock(mutex_);
      round_.fetch_add(1, std::memory_order_release);
    }
    wake_.notify_all();
    Drain();
    if (!SpinUntil([this] { return busy_.load(std::memory_order_acquire) == 0; })) {
      std::unique_lock<std::mutex> lock(mutex_);
      done_.wait(lock, [this] { return busy_.load(std::memory_order_acquire) == 0; });
    }
  }

 private:
  template <typename Ready>
  static bool SpinUntil(Ready ready) {
    auto until = std::chrono::steady_clock::now() + kSpin;
    while (!ready()) {
      if (std::chrono::steady_clock::now() > until) return false;
      for (int k = 0; k < 64; ++k) Relax();
    }
    return true;
  }

  void Drain() {
    for (int k = next_++; k < count_; k = next_++) (*job_)(k);
  }

  void Serve() {
    uint64_t seen = 0;
    for (;;) {
      auto fresh = [&] { return round_.load(std::memory_order_acquire) != seen; };
      if (!SpinUntil(fresh)) {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [&] { return stop_ || fresh(); });
        if (stop_) return;
      }
      seen = round_.load(std::memory_order_acquire);
      Drain();
      if (busy_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        std::lock_guard<std::mutex> lock(mutex_);
        done_.notify_one();
      }
    }
  }

  std::vector<std::thread> workers_;
  std::mutex running_;  // one Run at a time
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  const std::function<void(int)>* job_ = nullptr;
  int count_ = 0;
  std::atomic<int> next_{0};
  std::atomic<int> busy_{0};
  std::atomic<uint64_t> round_{0};
  bool stop_ = false;
};

}  // namespace

void RunJobs(int Count, const std::function<void(int)>& Job) {
  static Pool pool;
  pool.Run(Count, Job);
}

}  // namespace lexmoor
