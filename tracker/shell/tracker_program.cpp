#include "tracker/shell/tracker_program.h"

#include <vector>

#include "platform/console/console.h"
#include "platform/dos/drive_system.h"
#include "tracker/engine/commit_run.h"
#include "tracker/shell/tracker_app.h"

namespace spw {

namespace {

constexpr int kScreenRows = 25;
constexpr int kExitRow = 24;
constexpr int kLightGrey = 7, kBlack = 0;

}  // namespace

void RunTracker(TrackerServices& services) {
  Console& con = services.Sys.Con;
  std::vector<uint8_t> userScreen;
  con.SaveRegion(1, 1, con.Columns(), kScreenRows, userScreen);
  // An interrupted commit is finished before the windows read the data directory.
  FinishInterruptedCommitIfFree(services.Sys, services.Sys.Drives.CurrentDrive());
  {
    TrackerApp app(services);
    app.Run();
  }
  con.SetWindow(1, 1, con.Columns(), kScreenRows);
  con.RestoreRegion(1, 1, con.Columns(), kScreenRows, userScreen);
  con.ShowCursor();
  con.GotoCell(1, kExitRow);
  con.SetForeground(kLightGrey);
  con.SetBackground(kBlack);
}

}  // namespace spw
