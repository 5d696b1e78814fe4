#include "tracker/engine/snapshot_walk.h"

#include "platform/dos/drive_system.h"
#include "platform/dos/host_path.h"
#include "tracker/engine/data_paths.h"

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

bool SnapshotWalker::IsDataDirectory(const std::string& hostDir) const {
  std::string_view dir = hostDir, data = dataHost_;
  while (dir.size() > 1 && dir.back() == '/') dir.remove_suffix(1);
  while (data.size() > 1 && data.back() == '/') data.remove_suffix(1);
  return !data.empty() && dir == data;
}

void SnapshotWalker::Walk(const std::string& dosDir, const std::string& hostDir, bool isDriveRoot,
                          WalkVisitor& visitor) {
  const size_t depth = depth_;
  if (!ReadDir(hostDir, isDriveRoot, depth)) return;
  visitor.EnterDirectory(dosDir, rel_);
  const bool ownFiles = IsDataDirectory(hostDir);
  // The list of this depth stays valid while deeper levels use their own lists.
  for (size_t i = 0; i < lists_[depth].size(); ++i) {
    const DirEntry& e = lists_[depth][i];
    if (!IsDirectoryAttr(e.Attr)) {
      if (!ownFiles || !IsCompanionName(e.Name)) visitor.File(e);
    } else if (!IsDotName(e.Name)) {
      const std::string childDos = dosDir + e.Name + "\\";
      const std::string hostName = e.HostName.empty() ? HostNameFromDos(e.Name) : e.HostName;
      const std::string childHost = JoinHostPath(hostDir, hostName);
      const size_t relSize = rel_.size();
      if (!rel_.empty()) rel_ += '/';
      rel_ += hostName;
      ++depth_;
      Walk(childDos, childHost, false, visitor);
      --depth_;
      rel_.resize(relSize);
    }
  }
  visitor.LeaveDirectory();
}

}  // namespace spw
