#include "tracker/engine/snapshot_passes.h"

#include "platform/dos/dos_file.h"
#include "tracker/engine/companion_file.h"
#include "tracker/engine/io_failure.h"

namespace spw {

void CountPass::File(const DirEntry&) {
  ++state_.FilesCounted;
  progress_.FileCounted(state_);
}

RecordPass::RecordPass(RunProgress& progress, SnapshotState& state, DosFile& walkFile, CompanionWriter& companion)
    : progress_(progress), state_(state), walkFile_(walkFile), companion_(companion), buffer_(kWalkBufferRecords) {}

void RecordPass::EnterDirectory(const std::string& dosDir, const std::string& hostPath) {
  open_.emplace_back(dosDir);
  openHost_.push_back(hostPath);
}

void RecordPass::LeaveDirectory() {
  open_.pop_back();
  openHost_.pop_back();
}

void RecordPass::File(const DirEntry& e) {
  SnapshotRecord record;
  MakeFileRecord(open_.back(), e.Name, e.Size, e.Date, e.Time, record);
  state_.SpaceInUse += static_cast<int64_t>(e.Size);
  ++state_.FilesRecorded;
  ++state_.FilesProcessed;
  progress_.FileRecorded(state_, record);
  path_ = openHost_.back();
  if (!path_.empty()) path_ += '/';
  path_ += e.HostName.empty() ? e.Name : e.HostName;
  companion_.Put(record, path_, e.Size);
  state_.PathBytes += static_cast<int64_t>(path_.size());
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
