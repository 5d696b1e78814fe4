#include "tracker/engine/commit_run.h"

#include <string>

#include "platform/dos/dos_file.h"
#include "platform/dos/drive_system.h"
#include "tracker/engine/compare_snapshots.h"
#include "tracker/engine/data_paths.h"
#include "tracker/engine/generations.h"
#include "tracker/engine/io_failure.h"

namespace spw {

namespace {

// Deletes the snapshot file and its companion, when there.
void DeleteSnapshot(DriveSystem& drives, const std::string& path) {
  if (FileExists(drives, path)) CheckIo(DeleteFile(drives, path));
  const std::string companion = CompanionName(path);
  if (FileExists(drives, companion)) CheckIo(DeleteFile(drives, companion));
}

// Renames the snapshot file and, when it has one, its companion.
void MoveSnapshot(DriveSystem& drives, const std::string& from, const std::string& to) {
  CheckIo(RenameFile(drives, from, to));
  if (FileExists(drives, CompanionName(from))) CheckIo(RenameFile(drives, CompanionName(from), CompanionName(to)));
}

}  // namespace

void CommitRun(DriveSystem& drives, char drive) {
  ShiftGenerations(drives, drive);
  for (const char* report : {kAddedReport, kChangedReport, kDeletedReport, kSummaryReport}) {
    // A current file the shift could not move is replaced, as a run always replaced it.
    const std::string current = DataFilePath(drive, report);
    if (FileExists(drives, current)) (void)DeleteFile(drives, current);  // the rename below tells
    CheckIo(RenameFile(drives, DataFilePath(drive, WorkName(report)), current));
  }
  const std::string dat = DataFilePath(drive, kSnapshotFile);
  const std::string old = DataFilePath(drive, kPreviousSnapshotFile);
  if (FileExists(drives, dat)) {
    DeleteSnapshot(drives, old);
    MoveSnapshot(drives, dat, old);
  }
  MoveSnapshot(drives, DataFilePath(drive, kNewSnapshotFile), dat);
  DeleteSnapshot(drives, old);
}

}  // namespace spw
