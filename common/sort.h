#pragma once
#include <cstddef>
#include <cstdint>

namespace spw {

// The caller's strict order on two elements (by address): true when a comes before b.
using ComesBefore = bool (*)(const void* a, const void* b, void* context);

inline constexpr uint32_t kSmallSortLimit = 10;

// In-place sort of count fixed-size elements: quicksort with an explicit stack of 16 runs,
// small runs finished by insertion sort. Only two element-sized buffers are allocated.
void SortArray(void* array, uint32_t count, uint32_t size, ComesBefore before, void* context = nullptr);
// Stable insertion sort of the same contract.
void InsertionSortRange(void* first, uint32_t count, uint32_t size, ComesBefore before, void* context = nullptr);

}  // namespace spw
