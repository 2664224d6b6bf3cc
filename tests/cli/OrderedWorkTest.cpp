#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

#include "OrderedWork.h"

using namespace lexmoor;

namespace {

// Items numbered 0..Count - 1; the answer of item k is "k!" after work that differs from item
// to item, so that answers finish out of order.
struct Numbers {
  int count, next = 0;
  std::vector<std::string> written;
  std::atomic<int> writtenCount{0};
  int mostAhead = 0;  // items read and not yet written, the one in hand included
  OrderedWork work;
  explicit Numbers(int n) : count(n) {
    work.Read = [this](std::string& item) {
      if (next == count) return false;
      item = std::to_string(next++);
      mostAhead = std::max(mostAhead, next - writtenCount.load());
      return true;
    };
    work.NewAnswerer = [] {
      return [](const std::string& item) {
        volatile unsigned spin = 0;
        for (int k = 0; k < (std::stoi(item) * 7919) % 20000; ++k) spin = spin + 1;
        return item + "!";
      };
    };
    work.Write = [this](const std::string& answer, bool) {
      written.push_back(answer);
      ++writtenCount;
      return true;
    };
  }
};

TEST(OrderedWork, AnswersComeInInputOrder) {
  for (int count : {0, 1, 5000}) {
    Numbers n(count);
    EXPECT_TRUE(RunInOrder(n.work, 4));
    ASSERT_EQ(n.written.size(), static_cast<size_t>(count));
    for (int k = 0; k < count; ++k)
      ASSERT_EQ(n.written[static_cast<size_t>(k)], std::to_string(k) + "!");
    // A long input is read ahead only so far.
    EXPECT_LE(n.mostAhead, static_cast<int>(detail::kMostInFlight) + 1);
  }
}

// A failed write stops the reading; workers that cannot answer leave the rest to the others,
// and when none can, the run fails instead of hanging.
TEST(OrderedWork, FailuresStopTheWork) {
  Numbers failing(100000);
  failing.work.Write = [&](const std::string& answer, bool) {
    failing.written.push_back(answer);
    return failing.written.size() < 10;
  };
  EXPECT_FALSE(RunInOrder(failing.work, 3));
  EXPECT_EQ(failing.written.size(), 10u);
  EXPECT_LT(failing.next, 100000);

  Numbers some(200);
  std::atomic<int> made{0};
  auto answerer = some.work.NewAnswerer;
  some.work.NewAnswerer = [&]() -> Answerer { return made++ % 2 ? answerer() : nullptr; };
  EXPECT_TRUE(RunInOrder(some.work, 4));
  EXPECT_EQ(some.written.size(), 200u);

  Numbers none(50);
  none.work.NewAnswerer = []() -> Answerer { return nullptr; };
  EXPECT_FALSE(RunInOrder(none.work, 3));
  EXPECT_TRUE(none.written.empty());
}

// Whatever throws, on a worker or the reading thread, stops the work and reaches the caller
// of RunInOrder instead of ending the process.
TEST(OrderedWork, AnExceptionReachesTheCaller) {
  enum Where { kAnswer, kNewAnswerer, kWrite, kRead };
  for (Where where : {kAnswer, kNewAnswerer, kWrite, kRead}) {
    Numbers n(5000);
    auto answerer = n.work.NewAnswerer;
    auto read = n.work.Read;
    auto write = n.work.Write;
    if (where == kAnswer)
      n.work.NewAnswerer = [&]() -> Answerer {
        return [inner = answerer()](const std::string& item) {
          if (item == "1234") throw std::runtime_error("answer failed");
          return inner(item);
        };
      };
    if (where == kNewAnswerer)
      n.work.NewAnswerer = []() -> Answerer { throw std::runtime_error("no answerer"); };
    if (where == kWrite)
      n.work.Write = [&](const std::string& answer, bool flush) {
        if (answer == "77!") throw std::runtime_error("write failed");
        return write(answer, flush);
      };
    if (where == kRead)
      n.work.Read = [&](std::string& item) {
        if (n.next == 3000) throw std::runtime_error("read failed");
        return read(item);
      };
    EXPECT_THROW(RunInOrder(n.work, 4), std::runtime_error) << where;
    EXPECT_LT(n.written.size(), 5000u) << where;
  }
}

}  // namespace
