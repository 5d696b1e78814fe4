#include "tracker/engine/take_snapshot.h"

#include "common/screen_frame.h"
#include "common/screen_services.h"
#include "platform/console/console.h"
#include "platform/dos/dos_error.h"
#include "platform/dos/dos_file.h"
#include "platform/dos/drive_system.h"
#include "tracker/engine/data_directory_question.h"
#include "tracker/engine/data_paths.h"
#include "tracker/engine/io_failure.h"
#include "tracker/engine/snapshot_sort.h"
#include "tracker/engine/snapshot_walk.h"

namespace spw {

namespace {

constexpr int kLightCyan = 11;
constexpr int kBlue = 1;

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

void DrawFrame(EngineContext& ctx) {
  Console& con = ctx.Sys.Con;
  con.SetWindow(1, 1, 80, 25);
  con.SetForeground(kLightCyan);
  con.SetBackground(kBlue);
  SingleBox(con, 4, 3, 77, 24);
  con.SetWindow(5, 4, 76, 23);
  con.ClearWindow();
}

void FinishWalk(EngineContext& ctx, RunScreen& screen, SnapshotWalk& walk, DosFile& walkFile) {
  walk.FlushRecords();
  CheckIo(walkFile.Close());
  Console& con = ctx.Sys.Con;
  con.ShowPointer();
  con.SetWindow(1, 2, 80, 24);
  con.ClearWindow();
  con.SetWindow(1, 1, 80, 25);
  RestoreScreen(con, screen.Saved());
}

}  // namespace

bool PrepareSnapshot(EngineContext& ctx, RunScreen& screen, SnapshotState& state, DosFile& walkFile) {
  DriveSystem& drives = ctx.Sys.Drives;
  Console& con = ctx.Sys.Con;
  state = SnapshotState{};
  screen.Progress().Reset();
  con.HidePointer();
  state.DriveLetter = drives.CurrentDrive();
  SaveScreen(con, screen.Saved());

  const int rc = MovePreviousSnapshot(drives, state.DriveLetter, state);
  // Any other failure of the move (SPWX.OLD that cannot be replaced, say) ends the run
  // here: the sort would otherwise delete the previous snapshot still in SPWX.DAT.
  if (rc != 0 && rc != kDosFileNotFound && rc != kDosPathNotFound) FailIo(rc);
  if (rc == kDosPathNotFound) {
    if (!ctx.Question.Ask()) {
      ctx.Question.Refused();
      con.ShowPointer();
      return false;
    }
    CheckIo(MakeDirectory(drives, DataDirectoryPath(state.DriveLetter)));
  }

  DrawFrame(ctx);
  CheckIo(walkFile.Create(drives, ctx.Sys.Time, DataFilePath(state.DriveLetter, kWalkFile)));
  con.GotoCell(10, 3);
  con.WriteLine("Counting files...please wait...");
  return true;
}

bool TakeSnapshot(EngineContext& ctx, RunScreen& screen, SnapshotState& state) {
  DosFile walkFile;
  if (!PrepareSnapshot(ctx, screen, state, walkFile)) return false;
  const DriveEntry* drive = ctx.Sys.Drives.Find(state.DriveLetter);
  if (drive == nullptr) FailIo(kDosPathNotFound);
  const std::string rootDos = std::string(1, state.DriveLetter) + ":\\";
  {
    SnapshotWalk walk(ctx, screen, state, walkFile);
    walk.CountFiles(rootDos, drive->Root, true);
    walk.EndCounting();
    walk.RecordFiles(rootDos, drive->Root, true);
    walk.EndRecording();
    FinishWalk(ctx, screen, walk, walkFile);
  }
  SortSnapshot(ctx, screen, state);
  return true;
}

}  // namespace spw
