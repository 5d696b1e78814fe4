#pragma once
#include "tracker/engine/engine_context.h"

namespace spw {

// Holds the drive's data directory for the run in ctx.DataLock (when given), so that two runs never
// write one set of files at once. Does nothing while the directory is missing (it is
// called again once the run has made it) or already held. A directory another run holds
// for longer than kLockPatience ends the program: the terminal put back, a line on
// standard error that says so, exit code 75. A directory that cannot be locked at all (a
// file system without locks) is run in without the lock.
void HoldDataDirectory(EngineContext& ctx, char drive);

}  // namespace spw
