#pragma once
#include <string>

namespace spw {

struct BrowserState;
class DriveSystem;

// The directory the drill-down lists: its DOS path as the windows show it ("C:" for a
// root, "C:\A\B" otherwise, never cut) and the host folder every walk, delete, browse and
// run uses.
struct DrilledDirectory {
  std::string Dos;
  std::string Host;
};

// The drilled directory of the tree screen's highlighted directory, whose DOS path the main
// loop hands over ("C:" for a root): its host path as the tree-map's companion file names
// it, else the DOS path resolved. Returns 0, or the DOS error of resolving it.
int DrilledDirectoryOf(const BrowserState& state, const std::string& directory, DrilledDirectory& out);
// The same for a DOS directory path alone.
int DrilledDirectoryOfPath(const DriveSystem& drives, const std::string& directory, DrilledDirectory& out);

}  // namespace spw
