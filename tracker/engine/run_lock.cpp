#include "tracker/engine/run_lock.h"

#include "platform/dos/directory_lock.h"
#include "platform/dos/program_failure.h"
#include "tracker/engine/data_paths.h"

namespace spw {

void HoldDataDirectory(EngineContext& ctx, char drive) {
  if (ctx.DataLock == nullptr || ctx.DataLock->Held()) return;
  const std::string folder = DataDirectoryPath(drive);
  if (ctx.DataLock->Take(ctx.Sys.Drives, folder, kLockPatience) == LockResult::Busy)
    throw Fatal{{"spwtrk: another run holds the data directory " + folder + "; try again when it has ended"},
                kLockBusyExitCode};
}

}  // namespace spw
