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

// The same for unsigned sizes: they stop at 2^63 - 1 too, so that they stay figures the
// signed sums and the stored fields can take.
inline uint64_t SaturatingAdd(uint64_t a, uint64_t b) {
  constexpr uint64_t kLargest = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
  if (a >= kLargest || b >= kLargest || a + b >= kLargest) return kLargest;
  return a + b;
}

// A size as a signed figure: 2^63 and more as 2^63 - 1.
inline int64_t SaturatedSize(uint64_t size) {
  constexpr uint64_t kLargest = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
  return size >= kLargest ? std::numeric_limits<int64_t>::max() : static_cast<int64_t>(size);
}

}  // namespace spw
