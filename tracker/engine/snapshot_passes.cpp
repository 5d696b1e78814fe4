#include "tracker/engine/snapshot_passes.h"

#include "platform/dos/dos_file.h"
#include "tracker/engine/io_failure.h"

namespace spw {

void CountPass::File(const DirEntry&) {
  ++state_.FilesCounted;
  progress_.FileCounted(state_);
}

RecordPass::RecordPass(RunProgress& progress, SnapshotState& state, DosFile& walkFile)
    : progress_(progress), state_(state), walkFile_(walkFile), buffer_(kWalkBufferRecords) {}

void RecordPass::EnterDirectory(const std::string& dosDir) { open_.emplace_back(dosDir); }

void RecordPass::LeaveDirectory() { open_.pop_back(); }

void RecordPass::File(const DirEntry& e) {
  SnapshotRecord record;
  MakeFileRecord(open_.back(), e.Name, e.Size, e.Date, e.Time, record);
  state_.SpaceInUse += static_cast<int64_t>(e.Size);
  ++state_.FilesRecorded;
  ++state_.FilesProcessed;
  progress_.FileRecorded(state_, record);
  AppendRecord(record);
}

void RecordPass::AppendRecord(const SnapshotRecord& r) {
  buffer_[fill_++] = r;
  if (fill_ == buffer_.size()) FlushRecords();
}

void RecordPass::FlushRecords() {
  if (fill_ == 0) return;
  CheckIo(walkFile_.Write(buffer_.data(), fill_ * kRecordBytes));
  fill_ = 0;
}

}  // namespace spw
