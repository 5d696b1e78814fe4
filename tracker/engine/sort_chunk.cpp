#include "tracker/engine/sort_chunk.h"

#include <algorithm>
#include <cstring>

#include "common/sort.h"
#include "tracker/engine/companion_file.h"

namespace spw {

namespace {

// The path length the chunk's memory is shared out for when the walk did not tell; longer
// paths just fill the path block sooner.
constexpr size_t kTypicalPathBytes = 48;
constexpr size_t kEntryBytes = kRecordBytes + sizeof(SortChunk::Entry);

size_t RecordCapacity(size_t maxRecords, size_t budgetBytes, bool withPaths, size_t typicalPath) {
  const size_t path = typicalPath > 0 ? typicalPath : kTypicalPathBytes;
  const size_t fit = withPaths ? budgetBytes / (kEntryBytes + path) : maxRecords;
  return std::max<size_t>(1, std::min(maxRecords, fit));
}

}  // namespace

SortChunk::SortChunk(size_t maxRecords, size_t budgetBytes, bool withPaths, size_t typicalPath)
    : withPaths_(withPaths), records_(RecordCapacity(maxRecords, budgetBytes, withPaths, typicalPath)) {
  if (!withPaths_) return;
  entries_.resize(records_.size());
  const size_t used = records_.size() * kEntryBytes;
  const size_t rest = budgetBytes > used ? budgetBytes - used : 0;
  // Path offsets are 32-bit.
  paths_.resize(std::min<size_t>(UINT32_MAX, std::max(kMaxCompanionPath, rest)));
}

bool SortChunk::Fits(size_t pathLength) const {
  return count_ < records_.size() && (!withPaths_ || pathLength <= paths_.size() - pathsUsed_);
}

void SortChunk::Clear() {
  count_ = 0;
  pathsUsed_ = 0;
}

void SortChunk::Add(const SnapshotRecord& r, std::string_view path, uint64_t size) {
  records_[count_] = r;
  if (withPaths_) {
    if (!path.empty()) std::memcpy(paths_.data() + pathsUsed_, path.data(), path.size());
    entries_[count_] = Entry{static_cast<uint32_t>(count_), static_cast<uint32_t>(pathsUsed_),
                             static_cast<uint32_t>(path.size()), size};
    pathsUsed_ += path.size();
  }
  ++count_;
}

bool SortChunk::EntryBefore(const void* a, const void* b, void* self) {
  const SortChunk& c = *static_cast<const SortChunk*>(self);
  const Entry& ea = *static_cast<const Entry*>(a);
  const Entry& eb = *static_cast<const Entry*>(b);
  return EntryLess(c.records_[ea.Record], {c.paths_.data() + ea.PathOffset, ea.PathLength}, c.records_[eb.Record],
                   {c.paths_.data() + eb.PathOffset, eb.PathLength});
}

void SortChunk::Sort() {
  if (withPaths_) {
    SortArray(entries_.data(), static_cast<uint32_t>(count_), sizeof(Entry), EntryBefore, this);
  } else {
    SortArray(records_.data(), static_cast<uint32_t>(count_), kRecordBytes, RecordLessAt);
  }
}

}  // namespace spw
