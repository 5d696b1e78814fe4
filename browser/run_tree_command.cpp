#include "browser/run_tree_command.h"

#include "browser/browser_state.h"
#include "browser/tree_screen.h"
#include "platform/console/console.h"
#include "textui/screen_services.h"

namespace spw {

CommandOutcome RunTreeCommand(BrowserState& s, TreeCommand command, const DirectoryRef* directory) {
  Console& con = s.Sys.Con;
  con.Screen().SetWindow(1, 1, con.Screen().Columns(), kScreenRows);
  const CommandOutcome outcome =
      s.Commands.Run(command, CommandInput{directory, s.Tree, s.Attended, s.Colors.Drill});
  con.Screen().SetForeground(s.Colors.MainFg);
  con.Screen().SetBackground(s.Colors.MainBg);
  DrawStatusLine(con.Screen(), s.Colors, s.Browse.SearchText);
  return outcome;
}

}  // namespace spw
