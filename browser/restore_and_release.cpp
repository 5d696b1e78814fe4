#include "browser/restore_and_release.h"

#include "browser/browser_state.h"
#include "platform/console/console.h"
#include "textui/screen_services.h"

namespace spw {

void RestoreAndRelease(BrowserState& s) {
  Console& con = s.Sys.Con;
  s.Tree.ChartWorkArea.clear();
  s.Tree.ChartWorkArea.shrink_to_fit();
  con.Screen().SetWindow(1, 1, con.Screen().Columns(), kScreenRows);
  s.SavedDosScreen.Restore(con.Screen());
  con.Screen().GotoCell(1, 24);
  con.Screen().ShowCursor();
  con.Mouse().HidePointer();
}

}  // namespace spw
