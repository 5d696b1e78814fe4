#include "browser/restore_and_release.h"

#include "browser/browser_state.h"
#include "platform/console/console.h"
#include "textui/screen_services.h"

namespace spw {

void RestoreAndRelease(BrowserState& s) {
  Console& con = s.Sys.Con;
  s.Tree.ChartWorkArea.clear();
  s.Tree.ChartWorkArea.shrink_to_fit();
  con.SetWindow(1, 1, con.Columns(), kScreenRows);
  RestoreScreen(con, s.SavedDosScreen);
  con.GotoCell(1, 24);
  con.ShowCursor();
  con.HidePointer();
}

}  // namespace spw
