#include "drill/drilled_directory.h"

#include "browser/browser_state.h"
#include "platform/dos/dos_error.h"
#include "platform/dos/drive_system.h"
#include "platform/dos/host_path.h"

namespace spw {

int DrilledDirectoryOfPath(const DriveSystem& drives, const std::string& directory, DrilledDirectory& out) {
  const bool root = directory.size() == 2 && directory[1] == ':';
  out.Dos = directory;
  return drives.ResolvePath(root ? directory + "\\" : directory, out.Host);
}

int DrilledDirectoryOf(const BrowserState& state, const std::string& directory, DrilledDirectory& out) {
  // The main loop keeps the highlighted directory's host path when the tree-map's companion
  // file names it whole; otherwise the DOS path is resolved.
  if (!state.End.HostKnown || directory.empty()) return DrilledDirectoryOfPath(state.Sys.Drives, directory, out);
  const DriveEntry* drive = state.Sys.Drives.Find(directory[0]);
  if (drive == nullptr) return kDosInvalidDrive;
  out.Dos = directory;
  out.Host = state.End.HostDirectory.empty() ? drive->Root : JoinHostPath(drive->Root, state.End.HostDirectory);
  return kDosOk;
}

}  // namespace spw
