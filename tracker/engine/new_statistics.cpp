#include "tracker/engine/new_statistics.h"

#include "common/screen_services.h"
#include "platform/console/console.h"
#include "tracker/engine/compare_snapshots.h"
#include "tracker/engine/summary.h"
#include "tracker/engine/take_snapshot.h"

namespace spw {

bool RunNewStatistics(EngineContext& ctx, const PreviousValues& previous, SnapshotState& snapshot, RunValues& run) {
  RunScreen screen(ctx.Sys.Con, ctx.Random);
  run = RunValues{};
  if (!TakeSnapshot(ctx, screen, snapshot)) return false;
  CompareSnapshots(ctx, screen, snapshot, previous, run);
  WriteSummary(ctx, snapshot, previous, run);
  Console& con = ctx.Sys.Con;
  con.SetWindow(1, 1, 80, 25);
  con.SetForeground(7);
  con.SetBackground(0);
  RestoreScreen(con, screen.Saved());
  con.Flush();
  return true;
}

}  // namespace spw
