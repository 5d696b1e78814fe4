#pragma once
#include <string>
#include <vector>

#include "platform/dos/dir_search.h"

namespace spw {

class DriveSystem;

// What one pass over the drive does with what the walk finds. EnterDirectory and
// LeaveDirectory bracket the entries of each directory that could be read; the files of
// a directory and the walks of its subdirectories come in the order of its entries.
class WalkVisitor {
 public:
  virtual ~WalkVisitor() = default;
  // dosDir is the directory with its trailing backslash ("C:\", "C:\DOS\").
  virtual void EnterDirectory([[maybe_unused]] const std::string& dosDir) {}
  virtual void File(const DirEntry& entry) = 0;
  virtual void LeaveDirectory() {}
};

// The walk of the snapshot: every entry of a directory in host order; directories are
// the entries whose attribute byte lies in 10h-17h or 30h-37h (every other entry, volume
// labels included, is a file), "." and ".." aside. Links are never followed and the walk
// never leaves the drive; directories that cannot be read are skipped. The entry lists of
// each depth are kept for the next walk.
class SnapshotWalker {
 public:
  explicit SnapshotWalker(const DriveSystem& drives) : drives_(drives) {}

  // hostDir is the host directory dosDir stands for.
  void Walk(const std::string& dosDir, const std::string& hostDir, bool isDriveRoot, WalkVisitor& visitor);

 private:
  // Reads a directory into the list of that depth; false when it cannot be read.
  bool ReadDir(const std::string& hostDir, bool isDriveRoot, size_t depth);

  const DriveSystem& drives_;
  size_t depth_ = 0;
  std::vector<std::vector<DirEntry>> lists_;  // one per depth, reused
};

}  // namespace spw
