#pragma once
#include <cstdint>
#include <limits>

namespace spw {

// Sums of sizes and counts that stop at the int64 limits instead of wrapping: a damaged
// file's huge figures give the largest total, never a negative one.
inline int64_t SaturatingAdd(int64_t a, int64_t b) {
  int64_t sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

inline void AddSaturating(int64_t& total, int64_t value) { total = SaturatingAdd(total, value); }

}  // namespace spw
