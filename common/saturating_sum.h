#pragma once
#include <cstdint>
#include <limits>

namespace spw {

// Sums of sizes and counts stop at the largest signed 64-bit value (2^63 - 1) instead of
// wrapping: every figure the programs show, store or compare stays a true lower bound, and
// a tree or snapshot holding absurd sizes cannot turn a total negative.
inline constexpr int64_t kLargestSum = std::numeric_limits<int64_t>::max();

inline int64_t SaturatingSum(int64_t a, int64_t b) {
  int64_t sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? kLargestSum : std::numeric_limits<int64_t>::min();
  return sum;
}

inline uint64_t SaturatingSum(uint64_t a, uint64_t b) {
  const uint64_t largest = static_cast<uint64_t>(kLargestSum);
  if (a >= largest || b >= largest || a + b >= largest) return largest;
  return a + b;
}

// A size as a signed figure: 2^63 and more as 2^63 - 1.
inline int64_t SaturatedSize(uint64_t size) {
  return size >= static_cast<uint64_t>(kLargestSum) ? kLargestSum : static_cast<int64_t>(size);
}

}  // namespace spw
