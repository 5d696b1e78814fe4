#include "tracker/engine/snapshot_reader.h"

#include "platform/dos/dos_error.h"
#include "tracker/engine/data_paths.h"
#include "tracker/engine/io_failure.h"

namespace spw {

namespace {

// The companion's facts when it may be used for the snapshot file at recordPath.
bool UsableCompanion(const DriveSystem& drives, const Clock& clock, const std::string& recordPath,
                     CompanionCheck check, DosFile& file, CompanionFacts& facts) {
  const std::string companionPath = CompanionName(recordPath);
  if (check == CompanionCheck::Whole && !CompanionMatches(drives, clock, recordPath, companionPath, facts)) {
    return false;
  }
  if (file.Open(drives, clock, companionPath, FileMode::Read) != 0) return false;
  if (check == CompanionCheck::Whole) return true;
  DosFile records;
  uint64_t bytes = 0;
  if (records.Open(drives, clock, recordPath, FileMode::Read) != 0 || records.Size(bytes) != 0) return false;
  return CompanionFrame(file, facts) && facts.Records == bytes / kRecordBytes;
}

}  // namespace

int SnapshotReader::Open(const DriveSystem& drives, const Clock& clock, const std::string& recordPath,
                         CompanionCheck check) {
  const int rc = recordFile_.Open(drives, clock, recordPath, FileMode::Read);
  if (rc != 0) return rc;
  records_ = std::make_unique<RecordReader>(recordFile_);
  CompanionFacts facts;
  if (UsableCompanion(drives, clock, recordPath, check, companionFile_, facts)) {
    entries_ = std::make_unique<CompanionReader>(companionFile_, facts);
  } else if (companionFile_.IsOpen()) {
    (void)companionFile_.Close();  // read only: nothing to lose
  }
  return 0;
}

bool SnapshotReader::Next(SnapshotRecord& out) {
  if (!records_->Next(out)) return false;
  if (entries_ && !entries_->Next(size_)) FailIo(kDosReadFault);
  return true;
}

void SnapshotReader::Close() {
  entries_.reset();
  records_.reset();
  if (companionFile_.IsOpen()) CheckIoOn(companionFile_, companionFile_.Close());
  if (recordFile_.IsOpen()) CheckIoOn(recordFile_, recordFile_.Close());
}

}  // namespace spw
