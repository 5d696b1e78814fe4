#include "common/sort.h"

#include <cstring>
#include <memory>
#include <new>

namespace spw {

namespace {

using Index = int64_t;  // signed: a scan may step one place past either end of a run

struct Run {
  Index First = 0, Last = 0;
};

// A fixed stack of pending runs. The larger run is always the one pushed, so a count
// below 2^16 needs at most 16 places; 32 places cover every 32-bit count.
class RunStack {
 public:
  bool Empty() const { return size_ == 0; }
  void Push(Run r) {
    runs_[size_++] = r;
    if (size_ > deepest_) deepest_ = size_;
  }
  Run Pop() { return runs_[--size_]; }
  uint32_t Deepest() const { return deepest_; }

 private:
  Run runs_[kSortStackPlaces];
  uint32_t size_ = 0;
  uint32_t deepest_ = 0;
};

std::unique_ptr<uint8_t[]> ElementBuffer(uint32_t size) {
  return std::unique_ptr<uint8_t[]>(new (std::nothrow) uint8_t[size]);
}

class RunSorter {
 public:
  RunSorter(uint8_t* base, uint32_t size, ComesBefore before, void* context, uint8_t* pivot,
            uint8_t* swap)
      : base_(base), size_(size), before_(before), context_(context), pivot_(pivot), swap_(swap) {}

  uint32_t SortAll(uint32_t count) {
    RunStack stack;
    stack.Push({0, static_cast<Index>(count) - 1});
    while (!stack.Empty()) {
      Run run = stack.Pop();
      do {
        Partition(run, stack);
      } while (run.Last - run.First > static_cast<Index>(kSmallSortLimit));
      if (run.Last > run.First) Insertion(run);
    }
    return stack.Deepest();
  }

 private:
  uint8_t* At(Index k) const { return base_ + static_cast<size_t>(k) * size_; }
  bool Before(const void* a, const void* b) const { return before_(a, b, context_); }

  void Exchange(Index a, Index b) {
    std::memcpy(swap_, At(a), size_);
    std::memcpy(At(a), At(b), size_);
    std::memcpy(At(b), swap_, size_);
  }

  void Insertion(Run r) {
    InsertionSortRange(At(r.First), static_cast<uint32_t>(r.Last - r.First + 1), size_, before_, context_);
  }

  // Splits the run around the middle element and leaves in run the part to go on with.
  void Partition(Run& run, RunStack& stack) {
    Index i = run.First, j = run.Last;
    std::memcpy(pivot_, At(run.First + (run.Last - run.First) / 2), size_);
    do {
      while (Before(At(i), pivot_)) ++i;
      while (Before(pivot_, At(j))) --j;
      if (i <= j) {
        Exchange(i, j);
        ++i;
        --j;
      }
    } while (i <= j);
    Run right{i, run.Last}, left{run.First, j};
    Index a = run.Last - i, b = j - run.First;
    if (a == 0) {
      run = left;
    } else if (b == 0) {
      run = right;
    } else if (a > b) {
      SetAside(right, stack);
      run = left;
    } else {
      SetAside(left, stack);
      run = right;
    }
  }

  // A small run is finished at once; a larger one waits on the stack.
  void SetAside(Run r, RunStack& stack) {
    if (r.Last - r.First <= static_cast<Index>(kSmallSortLimit)) {
      Insertion(r);
    } else {
      stack.Push(r);
    }
  }

  uint8_t* base_;
  uint32_t size_;
  ComesBefore before_;
  void* context_;
  uint8_t* pivot_;
  uint8_t* swap_;
};

}  // namespace

uint32_t SortArrayTraced(void* array, uint32_t count, uint32_t size, ComesBefore before, void* context) {
  if (count <= kSmallSortLimit) {
    InsertionSortRange(array, count, size, before, context);
    return 0;
  }
  if (size == 0) return 0;
  auto pivot = ElementBuffer(size);
  auto swap = ElementBuffer(size);
  if (!pivot || !swap) return 0;
  RunSorter sorter(static_cast<uint8_t*>(array), size, before, context, pivot.get(), swap.get());
  return sorter.SortAll(count);
}

void SortArray(void* array, uint32_t count, uint32_t size, ComesBefore before, void* context) {
  SortArrayTraced(array, count, size, before, context);
}

void InsertionSortRange(void* first, uint32_t count, uint32_t size, ComesBefore before, void* context) {
  if (count == 0 || size == 0) return;
  auto held = ElementBuffer(size);
  if (!held) return;
  uint8_t* base = static_cast<uint8_t*>(first);
  auto at = [&](int64_t k) { return base + static_cast<size_t>(k) * size; };
  for (int64_t i = 1; i < static_cast<int64_t>(count); ++i) {
    std::memcpy(held.get(), at(i), size);
    int64_t j = i - 1;
    while (j >= 0 && before(held.get(), at(j), context)) {
      std::memcpy(at(j + 1), at(j), size);
      --j;
    }
    std::memcpy(at(j + 1), held.get(), size);
  }
}

}  // namespace spw
