// A few worker threads kept for the life of the process, so that a request can spread its
// work without starting threads each time.
#pragma once

#include <functional>

namespace lexmoor {

// Runs Job(0) .. Job(Count - 1), each once, on the calling thread and the workers, and returns
// when all have run. Jobs must not call RunJobs. Without workers all run on the caller.
void RunJobs(int Count, const std::function<void(int)>& Job);

}  // namespace lexmoor
