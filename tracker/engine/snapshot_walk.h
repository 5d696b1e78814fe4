#pragma once
#include <string>
#include <vector>

#include "platform/dos/dir_search.h"

namespace spw {

class DirHandle;
class DriveSystem;

// What one pass over the drive does with what the walk finds. EnterDirectory and
// LeaveDirectory bracket the entries of each directory that could be read; the files of
// a directory and the walks of its subdirectories come in the order of its entries.
class WalkVisitor {
 public:
  virtual ~WalkVisitor() = default;
  // dosDir is the directory with its trailing backslash ("C:\", "C:\DOS\"); hostPath is
  // the same directory as the host names it, relative to the drive root ("" for the root,
  // "dos/bin" below it).
  virtual void EnterDirectory([[maybe_unused]] const std::string& dosDir, [[maybe_unused]] const std::string& hostPath) {}
  virtual void File(const DirEntry& entry) = 0;
  virtual void LeaveDirectory() {}
};

// The walk of the snapshot: every entry of a directory in host order; directories are
// the entries whose attribute byte lies in 10h-17h or 30h-37h (every other entry, volume
// labels included, is a file), "." and ".." aside. Links are never followed and the walk
// never leaves the drive; directories that cannot be read are skipped. Each directory is
// opened relative to the one above, so the depth of the tree has no path-length limit. The entry lists of
// each depth are kept for the next walk. The data directory (dataHost, when the walk
// meets it) is listed without the programs' own files (own_files.h).
class SnapshotWalker {
 public:
  SnapshotWalker(const DriveSystem& drives, std::string dataHost) : drives_(drives), dataHost_(std::move(dataHost)) {}

  // hostDir is the host directory dosDir stands for.
  void Walk(const std::string& dosDir, const std::string& hostDir, DirKind kind, WalkVisitor& visitor);

 private:
  // Walks the open directory dir.
  void WalkOpen(DirHandle& dir, const std::string& dosDir, const std::string& hostDir, DirKind kind,
                WalkVisitor& visitor);
  // Reads a directory into the list of that depth; false when it cannot be read.
  bool ReadDir(const DirHandle& dir, const std::string& hostDir, DirKind kind, size_t depth);

  bool IsDataDirectory(const std::string& hostDir) const;

  const DriveSystem& drives_;
  std::string dataHost_;
  size_t depth_ = 0;
  std::string rel_;  // the host path of the directory being walked, relative to the root
  std::vector<std::vector<DirEntry>> lists_;  // one per depth, reused
};

}  // namespace spw
