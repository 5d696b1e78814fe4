#include "drill/drilled_directory.h"

#include "platform/dos/dos_error.h"
#include "platform/dos/drive_system.h"
#include "platform/dos/host_path.h"
#include "tree/directory_facts.h"

namespace spw {

namespace {

// The windows show a root as the drive alone: "C:".
std::string ShownDosPath(const std::string& directory) {
  const bool root = directory.size() == 3 && directory[1] == ':' && directory[2] == '\\';
  return root ? directory.substr(0, 2) : directory;
}

}  // namespace

int DrilledDirectoryOfPath(const DriveSystem& drives, const std::string& directory, DrilledDirectory& out) {
  out.Dos = ShownDosPath(directory);
  return drives.ResolvePath(directory, out.Host);
}

int DrilledDirectoryOf(const DriveSystem& drives, const DirectoryFacts& directory, DrilledDirectory& out) {
  if (!directory.Exact || directory.DosPath.empty()) return DrilledDirectoryOfPath(drives, directory.DosPath, out);
  const DriveEntry* drive = drives.Find(directory.DosPath[0]);
  if (drive == nullptr) return kDosInvalidDrive;
  out.Dos = ShownDosPath(directory.DosPath);
  out.Host = directory.HostPath.empty() ? drive->Root : JoinHostPath(drive->Root, directory.HostPath);
  return kDosOk;
}

}  // namespace spw
