#include "apps/spwk_build.h"

#include "common/command_line.h"
#include "platform/dos/drive_system.h"
#include "platform/system.h"
#include "tree/size_measure.h"
#include "tree/tree_builder.h"
#include "tree/tree_map_failure.h"

namespace spw {
namespace {

constexpr int kBadDriveExitCode = 2;
constexpr char kPrefix[] = "spwk --build: ";
constexpr int kNotWrittenExitCode = 1;

}  // namespace

int RunBuildCommand(System& sys, const std::string& driveArg, [[maybe_unused]] std::ostream& out, std::ostream& err) {
  char drive = sys.Drives.CurrentDrive();
  if (!driveArg.empty()) {
    drive = DriveArgument(driveArg);
    // An unknown letter is named as the tree screen names it; anything else is no drive.
    if (drive != 0 && sys.Drives.Find(drive) == nullptr) {
      err << "spwk: there is no drive " << drive << ":\n";
      return kBadDriveExitCode;
    }
    if (drive == 0) {
      err << kPrefix << driveArg << " is neither a drive nor a folder\n";
      return kBadDriveExitCode;
    }
  }
  BuildOptions options;
  options.Measure = SizeMeasureFromEnvironment(sys.Env);
  try {
    BuildDriveTreeMap(sys, drive, options);
  } catch (const TreeMapFailure& failure) {
    // No map could be written: the message goes to standard error and the exit code says so
    // (the interactive program keeps the scan in memory instead).
    const bool busy = failure.Message.Cause == FatalCause::FolderBusy;
    const bool notWritten = failure.Message.Cause == FatalCause::CreateFailed;
    for (const std::string& line : failure.Message.Lines) (busy ? err << kPrefix : err) << line << '\n';
    return notWritten ? kNotWrittenExitCode : failure.ExitCode;
  }
  return 0;
}

}  // namespace spw
