#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/dos/dir_search.h"
#include "tracker/engine/engine_context.h"
#include "tracker/engine/snapshot_record.h"

namespace spw {

class DosFile;

// The two passes over the drive: counting, then recording one record per file into
// SPWX.TMP, with the echo in the frame and the bottom line. Directories are the entries
// whose attribute byte lies in 10h-17h or 30h-37h (every other entry, volume labels
// included, is a file); links are never followed and the walk never leaves the drive;
// directories that cannot be read are skipped.
class SnapshotWalk {
 public:
  SnapshotWalk(EngineContext& ctx, RunScreen& screen, SnapshotState& state, DosFile& walkFile);

  // dosDir is the directory with its trailing backslash ("C:\", "C:\DOS\"); hostDir the
  // host directory it stands for.
  void CountFiles(const std::string& dosDir, const std::string& hostDir, bool isDriveRoot);
  void RecordFiles(const std::string& dosDir, const std::string& hostDir, bool isDriveRoot);
  // Brings the screen up to date after a pass.
  void EndCounting();
  void EndRecording();
  // Writes what the buffer holds.
  void FlushRecords();

  void AppendRecord(const SnapshotRecord& r);
  void ShowProcessing();

 private:
  void ShowCount();
  void Echo(const SnapshotRecord& r);
  // Reads a directory into the list of that depth; false when it cannot be read.
  bool ReadDir(const std::string& hostDir, bool isDriveRoot, size_t depth);

  EngineContext& ctx_;
  RunScreen& screen_;
  SnapshotState& state_;
  DosFile& walkFile_;
  std::vector<SnapshotRecord> buffer_;
  size_t fill_ = 0;
  int echoRow_ = 3;
  size_t depth_ = 0;
  std::vector<std::vector<DirEntry>> lists_;  // one per depth, reused
};

}  // namespace spw
