#include "tracker/engine/take_snapshot.h"

#include "platform/dos/dos_error.h"
#include "platform/dos/dos_file.h"
#include "platform/dos/drive_system.h"
#include "tracker/engine/data_paths.h"
#include "tracker/engine/io_failure.h"
#include "tracker/engine/run_lock.h"
#include "tracker/engine/snapshot_passes.h"
#include "tracker/engine/snapshot_sort.h"
#include "tracker/engine/snapshot_walk.h"

namespace spw {

namespace {

// Moves SPWX.DAT to SPWX.OLD; 0, 2 (no previous snapshot) or 3 (no data directory).
int MovePreviousSnapshot(DriveSystem& drives, char drive, SnapshotState& state) {
  const std::string dat = DataFilePath(drive, kSnapshotFile);
  const std::string old = DataFilePath(drive, kPreviousSnapshotFile);
  if (!FileExists(drives, dat) && FileExists(drives, old)) {
    state.KeptPreviousSnapshot = true;
    return 0;
  }
  DeleteFile(drives, old);
  return RenameFile(drives, dat, old);
}

// The counting pass, then the recording pass into walkFile, which is closed afterwards.
void WalkDrive(EngineContext& ctx, SnapshotState& state, DosFile& walkFile, const std::string& hostRoot) {
  RunProgress& progress = ctx.Progress;
  const std::string rootDos = std::string(1, state.DriveLetter) + ":\\";
  SnapshotWalker walker(ctx.Sys.Drives);
  CountPass count(progress, state);
  walker.Walk(rootDos, hostRoot, true, count);
  progress.CountingDone(state);
  RecordPass record(progress, state, walkFile);
  walker.Walk(rootDos, hostRoot, true, record);
  progress.RecordingDone(state);
  record.FlushRecords();
  CheckIo(walkFile.Close());
  progress.WalkDone();
}

}  // namespace

bool PrepareSnapshot(EngineContext& ctx, SnapshotState& state, DosFile& walkFile) {
  DriveSystem& drives = ctx.Sys.Drives;
  state = SnapshotState{};
  state.DriveLetter = drives.CurrentDrive();
  ctx.Progress.SnapshotStarting();
  HoldDataDirectory(ctx, state.DriveLetter);

  const int rc = MovePreviousSnapshot(drives, state.DriveLetter, state);
  // Any other failure of the move (SPWX.OLD that cannot be replaced, say) ends the run
  // here: the sort would otherwise delete the previous snapshot still in SPWX.DAT.
  if (rc != 0 && rc != kDosFileNotFound && rc != kDosPathNotFound) FailIo(rc);
  if (rc == kDosPathNotFound) {
    if (!ctx.Progress.MayCreateDataDirectory()) {
      ctx.Progress.DataDirectoryRefused();
      return false;
    }
    CheckIo(MakeDirectory(drives, DataDirectoryPath(state.DriveLetter)));
    HoldDataDirectory(ctx, state.DriveLetter);
  }

  ctx.Progress.WalkStarting();
  CheckIo(walkFile.Create(drives, ctx.Sys.Time, DataFilePath(state.DriveLetter, kWalkFile)));
  ctx.Progress.CountingStarted();
  return true;
}

bool TakeSnapshot(EngineContext& ctx, SnapshotState& state) {
  DosFile walkFile;
  if (!PrepareSnapshot(ctx, state, walkFile)) return false;
  const DriveEntry* drive = ctx.Sys.Drives.Find(state.DriveLetter);
  if (drive == nullptr) FailIo(kDosPathNotFound);
  WalkDrive(ctx, state, walkFile, drive->Root);
  SortSnapshot(ctx, state);
  return true;
}

}  // namespace spw
