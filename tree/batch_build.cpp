#include "platform/dos/dos_error.h"
#include "platform/dos/drive_system.h"
#include "platform/system.h"
#include "tree/tree_builder.h"

namespace spw {
namespace {

// The name the open step would choose: the data directory's file, or the root's when the
// data directory does not exist.
std::string ChooseTreeMapName(System& sys, char drive) {
  const std::string dataName = DataDirTreeMapName(drive);
  DosFile probe;
  if (probe.Open(sys.Drives, sys.Time, dataName, FileMode::Read, FileKind::Own) != kDosPathNotFound) return dataName;
  // Only a map the root already holds is rebuilt there; the root gets no new one.
  const std::string rootName = RootTreeMapName(drive);
  if (probe.Open(sys.Drives, sys.Time, rootName, FileMode::Read, FileKind::Own) != kDosFileNotFound) return rootName;
  (void)MakeDirectory(sys.Drives, std::string(1, drive) + ":\\" + kDataDirName);  // a failure shows on create
  return dataName;
}

}  // namespace

void BuildDriveTreeMap(System& sys, char drive, const BuildOptions& options) {
  TreeMapFile tree(sys);
  sys.Drives.LookForDataFolders();
  tree.SetName(ChooseTreeMapName(sys, drive));
  NullBuildProgress quiet;
  BuildTreeMap(sys, tree, options, quiet);
  tree.Close();
}

}  // namespace spw
