#include "tracker/engine/new_statistics.h"

#include "tracker/engine/commit_run.h"
#include "tracker/engine/compare_snapshots.h"
#include "tracker/engine/run_steps.h"
#include "tracker/engine/summary.h"
#include "tracker/engine/take_snapshot.h"

namespace spw {

bool RunNewStatistics(EngineContext& ctx, const PreviousValues& previous, SnapshotState& snapshot, RunValues& run) {
  run = RunValues{};
  if (!TakeSnapshot(ctx, snapshot)) return false;
  CompareSnapshots(ctx, snapshot, previous, run);
  WriteSummary(ctx, snapshot, previous, run);
  StepReached(ctx, kStepSummary);
  CommitRun(ctx.Sys, snapshot.DriveLetter);
  ctx.Progress.RunDone();
  return true;
}

}  // namespace spw
