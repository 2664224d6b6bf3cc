// A few worker threads kept for the life of the process, so that a request can spread its
// work without starting threads each time. Workers sleep between rounds: they never spin.
#pragma once

#include <functional>

#include "lexmoor/Threads.h"

namespace lexmoor {

// Runs Job(0) .. Job(Count - 1), each once, and returns when all have run. The calling thread
// always takes part; workers join a round only while jobs are left, and only those that joined
// are waited for. With one job or none, on one CPU, or while another round is running (a job
// that calls RunJobs, or a second request thread), everything runs on the caller. When jobs
// throw, the rest are skipped and the first exception is rethrown here.
void RunJobs(int Count, const std::function<void(int)>& Job);

}  // namespace lexmoor
