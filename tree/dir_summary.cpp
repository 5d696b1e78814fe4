#include "tree/dir_summary.h"

#include "platform/dos/drive_system.h"

namespace spw {
namespace {

bool IsDotEntry(const std::string& name) { return name == "." || name == ".."; }

}  // namespace

bool IsSubdirectory(const DirEntry& e) {
  if (IsDotEntry(e.Name)) return false;
  return (e.Attr >= 0x10 && e.Attr <= 0x17) || (e.Attr >= 0x30 && e.Attr <= 0x37);
}

bool CountsAsFile(const DirEntry& e) {
  return !IsDotEntry(e.Name) && e.Attr != kAttrVolume && !IsSubdirectory(e);
}

void ReadScanEntries(const DriveSystem& drives, const std::string& hostDir, bool isDriveRoot,
                     std::vector<DirEntry>& entries) {
  if (ReadDirectory(drives, hostDir, isDriveRoot, "*.*", kScanMask, entries) != 0) entries.clear();
}

uint64_t DirOwnSize(const DriveSystem& drives, const std::string& hostDir, bool isDriveRoot) {
  std::vector<DirEntry> entries;
  ReadScanEntries(drives, hostDir, isDriveRoot, entries);
  uint64_t total = 0;
  for (const DirEntry& e : entries) total += e.Size;
  return total;
}

uint64_t DirFileCount(const DriveSystem& drives, const std::string& hostDir, bool isDriveRoot) {
  std::vector<DirEntry> entries;
  ReadScanEntries(drives, hostDir, isDriveRoot, entries);
  uint64_t count = 0;
  for (const DirEntry& e : entries) count += CountsAsFile(e) ? 1 : 0;
  return count;
}

std::string ChildHostPath(const std::string& hostDir, const DirEntry& e) {
  const std::string name = e.HostName.empty() ? HostNameFromDos(e.Name) : e.HostName;
  return hostDir == "/" ? "/" + name : hostDir + "/" + name;
}

}  // namespace spw
