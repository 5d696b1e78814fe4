#include "tracker/engine/snapshot_walk.h"

#include "platform/dos/dir_handle.h"
#include "platform/dos/drive_system.h"
#include "platform/dos/host_path.h"
#include "tracker/engine/own_files.h"

namespace spw {

namespace {
// Directories held open at a time down one branch; deeper, a directory is closed while its
// subdirectory is walked and opened again (as that subdirectory's "..") afterwards.
constexpr size_t kOpenDirectories = 64;
}  // namespace

bool SnapshotWalker::ReadDir(const DirHandle& dir, const std::string& hostDir, DirKind kind, size_t depth) {
  if (lists_.size() <= depth) lists_.resize(depth + 1);
  std::vector<DirEntry>& list = lists_[depth];
  const int rc = ReadDirectory(drives_, dir, hostDir, kind, "*.*", kAttrEveryEntry, list);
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

void SnapshotWalker::Walk(const std::string& dosDir, const std::string& hostDir, DirKind kind,
                          WalkVisitor& visitor) {
  DirHandle dir;
  if (dir.OpenRoot(hostDir) != 0) return;
  rel_.clear();
  depth_ = 0;
  WalkOpen(dir, dosDir, hostDir, kind, visitor);
}

void SnapshotWalker::WalkOpen(DirHandle& dir, const std::string& dosDir, const std::string& hostDir,
                              DirKind kind, WalkVisitor& visitor) {
  const size_t depth = depth_;
  if (!ReadDir(dir, hostDir, kind, depth)) return;
  if (IsDataDirectory(hostDir)) LeaveOutOwnFiles(lists_[depth]);
  visitor.EnterDirectory(dosDir, rel_);
  // The list of this depth stays valid while deeper levels use their own lists.
  for (size_t i = 0; i < lists_[depth].size(); ++i) {
    const DirEntry& e = lists_[depth][i];
    if (!IsDirectoryAttr(e.Attr)) {
      visitor.File(e);
      continue;
    }
    if (IsDotName(e.Name)) continue;
    const std::string hostName = e.HostName.empty() ? HostNameFromDos(e.Name) : e.HostName;
    DirHandle child;
    if (child.OpenChild(dir, hostName) != 0) continue;
    const size_t relSize = rel_.size();
    if (!rel_.empty()) rel_ += '/';
    rel_ += hostName;
    const bool release = depth + 1 >= kOpenDirectories;
    if (release) dir.Close();
    ++depth_;
    WalkOpen(child, dosDir + e.Name + "\\", JoinHostPath(hostDir, hostName), DirKind::Subdirectory, visitor);
    --depth_;
    rel_.resize(relSize);
    // A directory that cannot be found again (moved away meanwhile) ends here.
    if (release && !dir.ReopenAsParentOf(child)) break;
  }
  visitor.LeaveDirectory();
}

}  // namespace spw
