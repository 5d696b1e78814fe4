#include "tracker/shell/tracker_program.h"

#include <vector>

#include "platform/console/console.h"
#include "platform/dos/drive_system.h"
#include "textui/saved_text_screen.h"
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
  const SavedTextScreen userScreen(con.Screen());
  // An interrupted commit is finished before the windows read the data directory.
  FinishInterruptedCommitIfFree(services.Sys, services.Sys.Drives.CurrentDrive());
  {
    TrackerApp app(services);
    app.Run();
  }
  con.Screen().SetWindow(1, 1, con.Screen().Columns(), kScreenRows);
  userScreen.Restore(con.Screen());
  con.Screen().ShowCursor();
  con.Screen().GotoCell(1, kExitRow);
  con.Screen().SetForeground(kLightGrey);
  con.Screen().SetBackground(kBlack);
}

}  // namespace spw
