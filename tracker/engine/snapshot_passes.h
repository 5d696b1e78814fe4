#pragma once
#include <string>
#include <vector>

#include "tracker/engine/engine_context.h"
#include "tracker/engine/snapshot_record.h"
#include "tracker/engine/snapshot_walk.h"

namespace spw {

class CompanionWriter;
class DosFile;

// The first pass: counts the files of the drive into FilesCounted.
class CountPass : public WalkVisitor {
 public:
  CountPass(RunProgress& progress, SnapshotState& state) : progress_(progress), state_(state) {}
  void File(const DirEntry& entry) override;

 private:
  RunProgress& progress_;
  SnapshotState& state_;
};

// The second pass: one record per file into SPWX.TMP (written in steps of
// kWalkBufferRecords records) and, entry for entry, the file's full host path and exact
// size into the walk file's companion; the sizes summed into SpaceInUse.
class RecordPass : public WalkVisitor {
 public:
  RecordPass(RunProgress& progress, SnapshotState& state, DosFile& walkFile, CompanionWriter& companion);
  void EnterDirectory(const std::string& dosDir, const std::string& hostPath) override;
  void File(const DirEntry& entry) override;
  void LeaveDirectory() override;
  // Writes what the buffer holds.
  void FlushRecords();

 private:
  void AppendRecord(const SnapshotRecord& r);

  RunProgress& progress_;
  SnapshotState& state_;
  DosFile& walkFile_;
  CompanionWriter& companion_;
  std::vector<DirectoryField> open_;  // the directory fields of the directories entered
  std::vector<std::string> openHost_;  // their host paths, relative to the drive root
  std::string path_;                   // the host path of the file being recorded
  std::vector<SnapshotRecord> buffer_;
  size_t fill_ = 0;
};

}  // namespace spw
