#include "tracker/engine/batch_run.h"

#include "platform/console/console.h"
#include "platform/dos/clock.h"
#include "platform/dos/drive_system.h"
#include "tracker/engine/compare_snapshots.h"
#include "tracker/engine/data_directory_question.h"
#include "tracker/engine/data_paths.h"
#include "tracker/engine/generations.h"
#include "tracker/engine/io_failure.h"
#include "tracker/engine/new_statistics.h"
#include "tracker/engine/random_source.h"
#include "tracker/engine/record_stream.h"

namespace spw {

bool RunBatchNewStatistics(System& sys, DataDirectoryQuestion& question, std::vector<std::string>& summary) {
  summary.clear();
  SeededRandom random(static_cast<uint32_t>(sys.Time.NowEpoch()));
  EngineContext ctx{sys, ServiceColorsFor(sys.Con.IsMonochrome()), random, question, {}};
  const char drive = sys.Drives.CurrentDrive();
  const PreviousValues previous = RotateGenerations(sys.Drives, sys.Time, drive);
  SnapshotState snapshot;
  RunValues run;
  if (!RunNewStatistics(ctx, previous, snapshot, run)) return false;
  CheckIo(ReadTextLines(sys.Drives, sys.Time, DataFilePath(drive, kSummaryReport), summary));
  return true;
}

std::vector<std::string> RunBatchNewStatistics(System& sys) {
  CreateWithoutAsking question;
  std::vector<std::string> lines;
  RunBatchNewStatistics(sys, question, lines);
  return lines;
}

}  // namespace spw
