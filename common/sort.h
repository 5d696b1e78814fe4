#pragma once
#include <cstddef>
#include <cstdint>

namespace spw {

// The caller's strict order on two elements (by address): true when a comes before b.
using ComesBefore = bool (*)(const void* a, const void* b, void* context);

inline constexpr uint32_t kSmallSortLimit = 10;
// Pending runs of the quicksort. The larger run of a split is the one that waits, so
// 16 places cover every count below 65,536; 32 cover every 32-bit count.
inline constexpr uint32_t kSortStackPlaces = 32;

// In-place sort of count fixed-size elements: quicksort with an explicit stack of runs,
// small runs finished by insertion sort. Only two element-sized buffers are allocated;
// when they cannot be had the array is left as it was.
void SortArray(void* array, uint32_t count, uint32_t size, ComesBefore before, void* context = nullptr);
// SortArray that also tells the most runs that waited on the stack at one time.
uint32_t SortArrayTraced(void* array, uint32_t count, uint32_t size, ComesBefore before, void* context = nullptr);
// Stable insertion sort of the same contract.
void InsertionSortRange(void* first, uint32_t count, uint32_t size, ComesBefore before, void* context = nullptr);

}  // namespace spw
