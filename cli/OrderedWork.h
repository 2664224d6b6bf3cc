// Whole requests spread over the CPUs, answered in the order they came: a long list costs
// no more CPU than on one thread, and each answer is written as soon as it and all before it
// are ready, so that a filter still answers each line once it is read.
#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "lexmoor/Threads.h"

namespace lexmoor {

// Answers one item; made on each worker thread, so it may hold state of its own (an engine).
template <class Item, class Answer>
using AnswererOf = std::function<Answer(const Item& Request)>;

template <class Item, class Answer>
struct OrderedWorkOf {
  // Fills the next item; false at the end of the input. Called on the calling thread.
  std::function<bool(Item& Request)> Read;
  // Makes a worker's answerer, on that worker's thread; null when it cannot (the others go on).
  std::function<AnswererOf<Item, Answer>()> NewAnswerer;
  // Takes the answers in order, and writes them out when Flush is set; false stops the work.
  std::function<bool(const Answer& Reply, bool Flush)> Write;
};

// More workers than this gain little: they share the memory bus and the caches, and each
// holds its own caches and user dictionary.
inline constexpr int kMostWorkers = 8;

// Lines in, text out.
using Answerer = AnswererOf<std::string, std::string>;
using OrderedWork = OrderedWorkOf<std::string, std::string>;

namespace detail {

// Items read ahead of the answers written: bounds the memory a long input takes. A reader
// held back at the bound reads on once half of them are written, so that it takes a CPU from
// the workers once per refill, not once per answer.
inline constexpr size_t kMostInFlight = 1024;
inline constexpr size_t kRefillAt = kMostInFlight / 2;

template <class Item, class Answer>
class Run {
 public:
  Run(const OrderedWorkOf<Item, Answer>& work, int workers) : work_(work), workers_(workers) {}

  // A worker's loop; what it throws stops the work and reaches the caller of RunInOrder.
  void Serve() {
    try {
      AnswerItems();
    } catch (...) {
      Fail(std::current_exception());
    }
  }

  // False when the work stopped early.
  bool Feed() {
    try {
      ReadItems();
    } catch (...) {
      Fail(std::current_exception());
    }
    std::lock_guard<std::mutex> lock(mutex_);
    ended_ = true;
    ready_.notify_all();
    return !failed_;
  }

  // Rethrows, on the calling thread once the workers are joined, the first exception a
  // worker or Read threw.
  void RethrowFailure() const {
    if (error_) std::rethrow_exception(error_);
  }

  // Fewer threads than asked could be started.
  void Started(int workers) {
    std::lock_guard<std::mutex> lock(mutex_);
    workers_ = workers;
  }

  bool Answered() {
    std::lock_guard<std::mutex> lock(mutex_);
    return !failed_ && answering_ > 0 && queue_.empty();
  }

 private:
  // Every worker has started and none can answer.
  bool Stuck() const { return made_ == workers_ && answering_ == 0; }

  void AnswerItems() {
    KeepRequestsOnThisThread();  // the other CPUs have requests of their own
    AnswererOf<Item, Answer> answer = work_.NewAnswerer();
    std::unique_lock<std::mutex> lock(mutex_);
    ++made_;
    if (answer) ++answering_;
    room_.notify_all();
    while (answer) {
      ready_.wait(lock, [&] { return !queue_.empty() || ended_ || failed_; });
      if (failed_ || queue_.empty()) break;
      auto [seq, item] = std::move(queue_.front());
      queue_.pop_front();
      lock.unlock();
      Answer text = answer(item);
      lock.lock();
      done_.emplace(seq, std::move(text));
      WriteReady();
    }
    room_.notify_all();
  }

  void ReadItems() {
    Item item;
    for (;;) {
      bool more = work_.Read(item);
      std::unique_lock<std::mutex> lock(mutex_);
      if (!more) break;
      if (read_ - written_ == kMostInFlight)
        room_.wait(lock, [&] { return read_ - written_ <= kRefillAt || failed_ || Stuck(); });
      if (failed_ || Stuck()) break;
      queue_.emplace_back(read_++, std::move(item));
      ready_.notify_one();
    }
  }

  // Stops the work for an exception; called without the lock.
  void Fail(std::exception_ptr error) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!error_) error_ = error;
    failed_ = true;
    ready_.notify_all();
    room_.notify_all();
  }

  // Writes the answers that are next in order; called with the lock held.
  void WriteReady() {
    for (auto it = done_.find(written_); it != done_.end() && !failed_; it = done_.find(written_)) {
      bool last = done_.find(written_ + 1) == done_.end();
      if (!work_.Write(it->second, last)) failed_ = true;
      done_.erase(it);
      ++written_;
    }
    if (read_ - written_ <= kRefillAt || failed_) room_.notify_all();
    if (failed_) ready_.notify_all();
  }

  const OrderedWorkOf<Item, Answer>& work_;
  int workers_;
  std::mutex mutex_;
  std::condition_variable ready_, room_;
  std::deque<std::pair<size_t, Item>> queue_;
  std::map<size_t, Answer> done_;
  size_t read_ = 0, written_ = 0;
  int made_ = 0, answering_ = 0;
  bool ended_ = false, failed_ = false;
  std::exception_ptr error_;
};

}  // namespace detail

// Runs Work over Workers threads (at least 2); false when a Write failed, no worker could
// answer, or no thread could be started. What Read, NewAnswerer, an answerer or Write throws
// stops the work and is rethrown here once every worker has ended.
template <class Item, class Answer>
bool RunInOrder(const OrderedWorkOf<Item, Answer>& Work, int Workers) {
  detail::Run<Item, Answer> run(Work, Workers);
  std::vector<std::thread> threads;
  try {
    for (int k = 0; k < Workers; ++k) threads.emplace_back([&run] { run.Serve(); });
  } catch (const std::system_error&) {
    run.Started(static_cast<int>(threads.size()));
  }
  if (threads.empty()) return false;
  bool fed = run.Feed();
  for (std::thread& t : threads) t.join();
  run.RethrowFailure();
  return fed && run.Answered();
}

extern template bool RunInOrder(const OrderedWork& Work, int Workers);

}  // namespace lexmoor
