#include "tracker/engine/snapshot_walk.h"

#include "platform/dos/drive_system.h"
#include "platform/dos/host_path.h"

namespace spw {

bool SnapshotWalker::ReadDir(const std::string& hostDir, bool isDriveRoot, size_t depth) {
  if (lists_.size() <= depth) lists_.resize(depth + 1);
  std::vector<DirEntry>& list = lists_[depth];
  list.clear();
  const int rc = ReadDirectory(drives_, hostDir, isDriveRoot, "*.*", kAttrEveryEntry, list);
  if (rc != 0) {
    list.clear();
    return false;
  }
  return true;
}

void SnapshotWalker::Walk(const std::string& dosDir, const std::string& hostDir, bool isDriveRoot,
                          WalkVisitor& visitor) {
  const size_t depth = depth_;
  if (!ReadDir(hostDir, isDriveRoot, depth)) return;
  visitor.EnterDirectory(dosDir);
  // The list of this depth stays valid while deeper levels use their own lists.
  for (size_t i = 0; i < lists_[depth].size(); ++i) {
    const DirEntry& e = lists_[depth][i];
    if (!IsDirectoryAttr(e.Attr)) {
      visitor.File(e);
    } else if (!IsDotName(e.Name)) {
      const std::string childDos = dosDir + e.Name + "\\";
      const std::string childHost = JoinHostPath(hostDir, e.HostName.empty() ? HostNameFromDos(e.Name) : e.HostName);
      ++depth_;
      Walk(childDos, childHost, false, visitor);
      --depth_;
    }
  }
  visitor.LeaveDirectory();
}

}  // namespace spw
