#include "tree/dir_summary.h"

#include "platform/dos/drive_system.h"
#include "platform/dos/host_path.h"

namespace spw {
bool IsSubdirectory(const DirEntry& e) {
  if (IsDotName(e.Name)) return false;
  return IsDirectoryAttr(e.Attr);
}

bool CountsAsFile(const DirEntry& e) {
  return !IsDotName(e.Name) && e.Attr != kAttrVolume && !IsSubdirectory(e);
}

void ReadScanEntries(const DriveSystem& drives, const std::string& hostDir, bool isDriveRoot,
                     const OwnFileIds& own, std::vector<DirEntry>& entries) {
  if (ReadDirectory(drives, hostDir, isDriveRoot, "*.*", kAttrEveryEntry, entries) != 0) entries.clear();
  if (own.LeftOut.empty()) return;
  std::erase_if(entries, [&own](const DirEntry& e) { return own.LeavesOut(e); });
}

uint64_t DirOwnSize(const DriveSystem& drives, const std::string& hostDir, bool isDriveRoot,
                    const OwnFileIds& own) {
  std::vector<DirEntry> entries;
  ReadScanEntries(drives, hostDir, isDriveRoot, own, entries);
  uint64_t total = 0;
  for (const DirEntry& e : entries) total += e.Size;
  return total;
}

uint64_t DirFileCount(const DriveSystem& drives, const std::string& hostDir, bool isDriveRoot,
                      const OwnFileIds& own) {
  std::vector<DirEntry> entries;
  ReadScanEntries(drives, hostDir, isDriveRoot, own, entries);
  uint64_t count = 0;
  for (const DirEntry& e : entries) count += CountsAsFile(e) ? 1 : 0;
  return count;
}

std::string ChildHostPath(const std::string& hostDir, const DirEntry& e) {
  const std::string name = e.HostName.empty() ? HostNameFromDos(e.Name) : e.HostName;
  return JoinHostPath(hostDir, name);
}

}  // namespace spw
