#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace spw {

inline constexpr int kExtensionSlots = 400;
inline constexpr size_t kDisplayLineMax = 40;

// A dot and up to three characters of an extension, blank-padded (".C  "); ".___" for a
// name without one.
using ExtensionKey = std::array<char, 4>;

ExtensionKey ExtensionKeyOf(const std::string& name);
std::string KeyText(const ExtensionKey& key);

struct ExtensionSlot {
  ExtensionKey Key{};
  int64_t Count = 0;
  uint64_t Size = 0;
};

enum class ExtensionSortKey { Extension, Count, Size };

// The entries of one directory summed by extension: at most 400 keys, in the order first met.
class ExtensionTable {
 public:
  // Counts one entry; an entry with a new key when all 400 slots are used is not counted.
  void Add(const std::string& name, uint64_t size);
  void Clear() { slots_.clear(); }
  int Count() const { return static_cast<int>(slots_.size()); }
  const ExtensionSlot& Slot(int i) const { return slots_[static_cast<size_t>(i - 1)]; }  // from 1
  const std::vector<ExtensionSlot>& Slots() const { return slots_; }
  // Bubble passes until one exchanges nothing: ascending, equal values keep their order.
  void Sort(ExtensionSortKey kind);

 private:
  std::vector<ExtensionSlot> slots_;
};

// The list line of a slot: " KEY COUNT SIZE", counts at least 3 and sizes at least 11
// characters wide, cut to 40.
std::string ExtensionLine(const ExtensionSlot& slot);
std::vector<std::string> ExtensionLines(const ExtensionTable& table);

}  // namespace spw
