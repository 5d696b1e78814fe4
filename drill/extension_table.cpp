#include "drill/extension_table.h"

#include <cstring>

#include "common/number_text.h"

namespace spw {

namespace {

constexpr ExtensionKey kNoExtension = {'.', '_', '_', '_'};
constexpr int kCountWidth = 3, kSizeWidth = 11;
constexpr size_t kLineTail = 7;

int CompareKeys(const ExtensionKey& a, const ExtensionKey& b) { return std::memcmp(a.data(), b.data(), a.size()); }

bool Greater(const ExtensionSlot& a, const ExtensionSlot& b, ExtensionSortKey kind) {
  switch (kind) {
    case ExtensionSortKey::Extension: return CompareKeys(a.Key, b.Key) > 0;
    case ExtensionSortKey::Count: return a.Count > b.Count;
    case ExtensionSortKey::Size: return a.Size > b.Size;
  }
  return false;
}

}  // namespace

ExtensionKey ExtensionKeyOf(const std::string& name) {
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos) return kNoExtension;
  ExtensionKey key = {' ', ' ', ' ', ' '};
  for (size_t i = 0; i < key.size() && dot + i < name.size(); ++i) key[i] = name[dot + i];
  return key;
}

std::string KeyText(const ExtensionKey& key) { return std::string(key.data(), key.size()); }

void ExtensionTable::Add(const std::string& name, uint64_t size) {
  const ExtensionKey key = ExtensionKeyOf(name);
  for (ExtensionSlot& slot : slots_) {
    if (CompareKeys(slot.Key, key) != 0) continue;
    ++slot.Count;
    slot.Size += size;
    return;
  }
  if (Count() < kExtensionSlots) slots_.push_back(ExtensionSlot{key, 1, size});
}

void ExtensionTable::Sort(ExtensionSortKey kind) {
  for (bool exchanged = true; exchanged;) {
    exchanged = false;
    for (size_t i = 0; i + 1 < slots_.size(); ++i) {
      if (!Greater(slots_[i], slots_[i + 1], kind)) continue;
      std::swap(slots_[i], slots_[i + 1]);
      exchanged = true;
    }
  }
}

std::string ExtensionLine(const ExtensionSlot& slot) {
  std::string line = " " + KeyText(slot.Key) + " " + NumberText(slot.Count, kCountWidth) + " " +
                     NumberText(static_cast<int64_t>(slot.Size), kSizeWidth) + std::string(kLineTail, ' ');
  return line.substr(0, kDisplayLineMax);
}

std::vector<std::string> ExtensionLines(const ExtensionTable& table) {
  std::vector<std::string> lines;
  lines.reserve(table.Slots().size());
  for (const ExtensionSlot& slot : table.Slots()) lines.push_back(ExtensionLine(slot));
  return lines;
}

}  // namespace spw
