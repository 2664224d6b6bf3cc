#include "core/JobPool.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace lexmoor {

namespace {

// More workers would rarely find a job: a request splits into a few dozen short ones.
constexpr int kMaxWorkers = 7;
// Waking a sleeping worker costs CPU on both sides and tens of microseconds of wait (more on a
// virtual machine); sharing rounds of a few hundred microseconds cost 1.4 times the CPU for no
// shorter wait. The jobs of a round run on the caller alone until they have taken this long.
constexpr auto kWorthSharing = std::chrono::milliseconds(1);

// The quota of /sys/fs/cgroup/cpu.max ("max 100000" or "QUOTA PERIOD") in whole CPUs, rounded
// up; 0 when there is none.
int QuotaCpus() {
  std::FILE* f = std::fopen("/sys/fs/cgroup/cpu.max", "r");
  if (!f) return 0;
  long long quota = 0, period = 0;
  char first[32] = {};
  int got = std::fscanf(f, "%31s %lld", first, &period);
  std::fclose(f);
  if (got != 2 || period <= 0 || std::sscanf(first, "%lld", &quota) != 1 || quota <= 0) return 0;
  return static_cast<int>(std::max(1LL, (quota + period - 1) / period));
}

int CountUsableCpus() {
  cpu_set_t set;
  int cpus = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
  int quota = QuotaCpus();
  if (quota > 0) cpus = std::min(cpus, quota);
  return std::max(cpus, 1);
}

// Set on a thread while it runs jobs (a job that calls RunJobs runs its jobs itself), and on
// threads that keep their requests to themselves.
thread_local bool tInRound = false;

// Holds tInRound for one round, and clears it however the round ends (a job may throw).
class RoundFlag {
 public:
  RoundFlag() { tInRound = true; }
  ~RoundFlag() { tInRound = false; }
  RoundFlag(const RoundFlag&) = delete;
  RoundFlag& operator=(const RoundFlag&) = delete;
};

class Pool {
 public:
  explicit Pool(int workers) {
    try {
      for (int k = 0; k < workers; ++k) workers_.emplace_back([this] { Serve(); });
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

  // False, running nothing, when another round holds the pool.
  bool TryRun(int count, const std::function<void(int)>& job) {
    std::unique_lock<std::mutex> one(running_, std::try_to_lock);
    if (!one.owns_lock() || workers_.empty()) return false;
    RoundFlag inRound;
    int first = RunAlone(count, job);
    if (first < count) {
      if (std::exception_ptr error = Share(first, count, job)) std::rethrow_exception(error);
    }
    return true;
  }

 private:
  // Runs jobs on the caller until they are done or have taken long enough to be worth waking
  // workers for; returns the first job not run.
  static int RunAlone(int count, const std::function<void(int)>& job) {
    auto start = std::chrono::steady_clock::now();
    int k = 0;
    while (k < count) {
      job(k++);
      if (std::chrono::steady_clock::now() - start >= kWorthSharing) break;
    }
    return k;
  }

  // Jobs First..Count - 1 on the caller and the workers that join; the first exception.
  std::exception_ptr Share(int first, int count, const std::function<void(int)>& job) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      job_ = &job;
      count_ = count;
      next_ = first;
      error_ = nullptr;
      open_ = true;
      ++round_;
    }
    // The caller takes one job itself; a worker woken for nothing costs only its wake-up.
    int wanted = std::min(count - first - 1, static_cast<int>(workers_.size()));
    for (int k = 0; k < wanted; ++k) wake_.notify_one();
    Drain();
    std::unique_lock<std::mutex> lock(mutex_);
    open_ = false;  // a worker waking late finds the round over
    done_.wait(lock, [this] { return joined_ == 0; });
    job_ = nullptr;
    return error_;
  }

  // Takes jobs until none is left.
  void Drain() {
    for (int k = next_++; k < count_; k = next_++) {
      try {
        (*job_)(k);
      } catch (...) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!error_) error_ = std::current_exception();
        next_ = count_;
      }
    }
  }

  void Serve() {
    tInRound = true;
    unsigned long seen = 0;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return stop_ || (round_ != seen && open_ && next_ < count_); });
      if (stop_) return;
      seen = round_;
      ++joined_;
      lock.unlock();
      Drain();
      lock.lock();
      if (--joined_ == 0 && !open_) done_.notify_one();
    }
  }

  std::vector<std::thread> workers_;
  std::mutex running_;  // one round at a time
  std::mutex mutex_;    // guards everything below
  std::condition_variable wake_, done_;
  const std::function<void(int)>* job_ = nullptr;
  int count_ = 0, joined_ = 0;
  std::atomic<int> next_{0};  // the next job to take; taken without the lock
  unsigned long round_ = 0;
  bool open_ = false, stop_ = false;
  std::exception_ptr error_;
};

Pool& ThePool() {
  static Pool pool(std::min(kMaxWorkers, UsableCpus() - 1));
  return pool;
}

}  // namespace

int UsableCpus() {
  static const int cpus = CountUsableCpus();
  return cpus;
}

void KeepRequestsOnThisThread() {
  tInRound = true;
}

void RunJobs(int Count, const std::function<void(int)>& Job) {
  if (Count > 1 && !tInRound && UsableCpus() > 1 && ThePool().TryRun(Count, Job)) return;
  for (int k = 0; k < Count; ++k) Job(k);
}

}  // namespace lexmoor
