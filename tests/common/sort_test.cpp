#include "common/sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

namespace spw {
namespace {

struct Item {
  uint16_t Key;
  uint32_t Serial;  // original position, to see stability
  char Padding[3];  // an odd element size, as the callers' records have
};

bool KeyBefore(const void* a, const void* b, void*) {
  return static_cast<const Item*>(a)->Key < static_cast<const Item*>(b)->Key;
}

// Counts the comparisons, to bound the work.
bool CountingKeyBefore(const void* a, const void* b, void* context) {
  ++*static_cast<uint64_t*>(context);
  return KeyBefore(a, b, nullptr);
}

std::vector<Item> Items(const std::vector<uint16_t>& keys) {
  std::vector<Item> items(keys.size());
  for (size_t k = 0; k < keys.size(); ++k) items[k] = Item{keys[k], static_cast<uint32_t>(k), {}};
  return items;
}

std::vector<uint16_t> Keys(const std::vector<Item>& items) {
  std::vector<uint16_t> keys;
  for (const Item& it : items) keys.push_back(it.Key);
  return keys;
}

uint32_t Sort(std::vector<Item>& items, void* context = nullptr, ComesBefore before = KeyBefore) {
  return SortArrayTraced(items.data(), static_cast<uint32_t>(items.size()), sizeof(Item), before, context);
}

TEST(SortArray, CountsZeroAndOneLeaveTheArrayAlone) {
  Item one{7, 0, {}};
  SortArray(&one, 1, sizeof one, KeyBefore);
  EXPECT_EQ(one.Key, 7);
  SortArray(nullptr, 0, sizeof(Item), KeyBefore);
  InsertionSortRange(nullptr, 0, sizeof(Item), KeyBefore);
}

TEST(SortArray, UpToTenElementsKeepsEqualKeysInOrder) {
  for (size_t n = 2; n <= kSmallSortLimit; ++n) {
    std::vector<uint16_t> keys;
    for (size_t k = 0; k < n; ++k) keys.push_back(static_cast<uint16_t>((n - k) % 3));
    std::vector<Item> items = Items(keys);
    Sort(items);
    for (size_t k = 1; k < n; ++k) {
      ASSERT_LE(items[k - 1].Key, items[k].Key) << n;
      if (items[k - 1].Key == items[k].Key) {
        EXPECT_LT(items[k - 1].Serial, items[k].Serial) << n;
      }
    }
  }
}

TEST(SortArray, InsertionSortRangeIsStable) {
  std::vector<Item> items = Items({3, 1, 3, 2, 1, 3, 2, 1, 1, 3, 2, 2, 3, 1});
  InsertionSortRange(items.data(), static_cast<uint32_t>(items.size()), sizeof(Item), KeyBefore);
  for (size_t k = 1; k < items.size(); ++k) {
    ASSERT_LE(items[k - 1].Key, items[k].Key);
    if (items[k - 1].Key == items[k].Key) {
      EXPECT_LT(items[k - 1].Serial, items[k].Serial);
    }
  }
}

TEST(SortArray, LargestCountsStayWithinSixteenStackPlaces) {
  const uint32_t n = 65535;
  std::vector<uint16_t> ascending(n), descending(n), equal(n, 42);
  for (uint32_t k = 0; k < n; ++k) {
    ascending[k] = static_cast<uint16_t>(k);
    descending[k] = static_cast<uint16_t>(n - 1 - k);
  }
  for (const auto* keys : {&ascending, &descending, &equal}) {
    std::vector<Item> items = Items(*keys);
    uint64_t comparisons = 0;
    uint32_t deepest = Sort(items, &comparisons, CountingKeyBefore);
    EXPECT_LE(deepest, 16u);
    EXPECT_TRUE(std::is_sorted(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.Key < b.Key; }));
    EXPECT_LT(comparisons, 64ull * n);  // n log n, not n^2
  }
}

TEST(SortArray, RandomArraysMatchTheStableOrderOfKeys) {
  std::mt19937 rng(1994);
  for (uint32_t n : {11u, 12u, 50u, 400u, 800u, 5001u, 70000u}) {
    for (uint16_t range : {uint16_t(3), uint16_t(1000), uint16_t(65535)}) {
      std::vector<uint16_t> keys(n);
      for (auto& k : keys) k = static_cast<uint16_t>(rng() % range);
      std::vector<Item> items = Items(keys);
      uint32_t deepest = Sort(items);
      std::vector<uint16_t> expected = keys;
      std::stable_sort(expected.begin(), expected.end());
      EXPECT_EQ(Keys(items), expected) << n << " " << range;
      EXPECT_LE(deepest, 16u);
      // Nothing lost or duplicated: every original element is there once.
      std::vector<bool> seen(n, false);
      for (const Item& it : items) {
        ASSERT_FALSE(seen[it.Serial]);
        seen[it.Serial] = true;
        ASSERT_EQ(it.Key, keys[it.Serial]);
      }
    }
  }
}

TEST(SortArray, SortsDescendingByTheCallersOrder) {
  // The chart callers order larger sizes first, with 6-byte elements.
  struct Entry {
    uint16_t Record;
    int32_t Size;
  } __attribute__((packed));
  static_assert(sizeof(Entry) == 6);
  std::vector<Entry> entries;
  for (int k = 0; k < 100; ++k) entries.push_back(Entry{static_cast<uint16_t>(k), (k * 37) % 101});
  SortArray(entries.data(), static_cast<uint32_t>(entries.size()), sizeof(Entry),
            [](const void* a, const void* b, void*) {
              int32_t sa, sb;
              std::memcpy(&sa, static_cast<const char*>(a) + 2, 4);
              std::memcpy(&sb, static_cast<const char*>(b) + 2, 4);
              return sa > sb;
            });
  for (size_t k = 1; k < entries.size(); ++k) {
    int32_t prev = entries[k - 1].Size, cur = entries[k].Size;
    EXPECT_GE(prev, cur);
  }
}

}  // namespace
}  // namespace spw
