// Whole requests spread over the CPUs, answered in the order they came: a long list costs
// no more CPU than on one thread, and each answer is written as soon as it and all before it
// are ready, so that a filter still answers each line once it is read.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace lexmoor {

// Answers one item; made on each worker thread, so it may hold state of its own (an engine).
using Answerer = std::function<std::string(const std::string& Item)>;

struct OrderedWork {
  // Fills the next item; false at the end of the input. Called on the calling thread.
  std::function<bool(std::string& Item)> Read;
  // Makes a worker's answerer, on that worker's thread; null when it cannot (the others go on).
  std::function<Answerer()> NewAnswerer;
  // Takes the answers in order, and writes them out when Flush is set; false stops the work.
  std::function<bool(const std::string& Answer, bool Flush)> Write;
};

// Runs Work over Workers threads (at least 2); false when a Write failed, no worker could
// answer, or no thread could be started.
bool RunInOrder(const OrderedWork& Work, int Workers);

}  // namespace lexmoor
