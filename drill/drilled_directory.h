#pragma once
#include <string>

namespace spw {

struct DirectoryFacts;
class DriveSystem;

// The directory the drill-down lists: its DOS path as the windows show it ("C:" for a
// root, "C:\A\B" otherwise, never cut) and the host folder every walk, delete, browse and
// run uses.
struct DrilledDirectory {
  std::string Dos;
  std::string Host;
};

// The drilled directory of a directory of the tree-map: its host path as the tree-map's
// companion file names it when the facts are exact, else its DOS path resolved. Returns 0,
// or the DOS error of resolving it.
int DrilledDirectoryOf(const DriveSystem& drives, const DirectoryFacts& directory, DrilledDirectory& out);
// The same for a DOS directory path alone ("C:\" for a root).
int DrilledDirectoryOfPath(const DriveSystem& drives, const std::string& directory, DrilledDirectory& out);

}  // namespace spw
