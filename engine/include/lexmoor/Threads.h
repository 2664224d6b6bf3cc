// How the engine spreads a request's work over threads.
#pragma once

namespace lexmoor {

// The CPUs this process may run on: its affinity mask, lowered by a cgroup CPU quota.
int UsableCpus();

// From now on, requests made on the calling thread do all their work on it: for callers that
// spread whole requests over the CPUs themselves.
void KeepRequestsOnThisThread();

}  // namespace lexmoor
