#include <cctype>
#include <cstdio>

#include "platform/dos/dos_error.h"
#include "platform/dos/drive_system.h"
#include "platform/system.h"
#include "tree/tree_builder.h"

namespace spw {
namespace {

constexpr int kBadDriveExitCode = 2;

// The name the open step would choose: the data directory's file, or the root's when the
// data directory does not exist.
std::string ChooseTreeMapName(System& sys, char drive) {
  const std::string dataName = DataDirTreeMapName(drive);
  DosFile probe;
  if (probe.Open(sys.Drives, sys.Time, dataName, FileMode::Read, FileKind::Own) == kDosPathNotFound) return RootTreeMapName(drive);
  return dataName;
}

}  // namespace

int RunBatchBuild(System& sys, const std::string& driveArg) {
  char drive = sys.Drives.CurrentDrive();
  if (!driveArg.empty()) {
    const bool named = driveArg.size() == 2 && driveArg[1] == ':';
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(driveArg[0])));
    if (!named || !sys.Drives.Find(letter)) {
      std::fprintf(stderr, "spwk --build: %s is not a drive of the drive table\n", driveArg.c_str());
      return kBadDriveExitCode;
    }
    drive = letter;
  }
  TreeMapFile tree(sys);
  tree.SetName(ChooseTreeMapName(sys, drive));
  NullBuildProgress quiet;
  BuildOptions options;
  options.Measure = SizeMeasureFromEnvironment(sys.Env);
  try {
    BuildTreeMap(sys, tree, options, quiet);
  } catch (const TreeMapFailure& failure) {
    FILE* out = failure.Message.Cause == FatalCause::FolderBusy ? stderr : stdout;
    for (const std::string& line : failure.Message.Lines)
      std::fprintf(out, "%s%s\n", out == stderr ? "spwk --build: " : "", line.c_str());
    return failure.ExitCode;
  }
  tree.Close();
  return 0;
}

}  // namespace spw
