#include "drill/drilled_directory.h"

#include "browser/browser_state.h"
#include "platform/dos/drive_system.h"

namespace spw {

int DrilledDirectoryOfPath(const DriveSystem& drives, const std::string& directory, DrilledDirectory& out) {
  const bool root = directory.size() == 2 && directory[1] == ':';
  out.Dos = directory;
  return drives.ResolvePath(root ? directory + "\\" : directory, out.Host);
}

int DrilledDirectoryOf(const BrowserState& state, const std::string& directory, DrilledDirectory& out) {
  return DrilledDirectoryOfPath(state.Sys.Drives, directory, out);
}

}  // namespace spw
