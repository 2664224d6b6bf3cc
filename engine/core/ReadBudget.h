// What divides every request's allowance of entry reads. Fuzz builds divide it, so that an
// input whose damaged dictionary spends the whole allowance costs little time and the fuzzer
// tries many more inputs; everywhere else it is 1.
#pragma once

#include <cstdint>

namespace lexmoor {

#ifndef LEXMOOR_READ_BUDGET_DIVISOR
#define LEXMOOR_READ_BUDGET_DIVISOR 1
#endif
inline constexpr int64_t kReadBudgetDivisor = LEXMOOR_READ_BUDGET_DIVISOR;

}  // namespace lexmoor
