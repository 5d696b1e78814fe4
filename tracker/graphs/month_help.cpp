#include "tracker/graphs/month_help.h"

#include "platform/console/console.h"
#include "platform/console/mouse_cells.h"
#include "platform/graphics/graphics.h"
#include "textui/idle_wait.h"
#include "tracker/graphs/graph_colors.h"
#include "tracker/graphs/graph_input.h"

namespace spw {
namespace {

struct HelpLine {
  int Row;
  const char* Text;
};
constexpr HelpLine kHelpLines[] = {
    {60, "  These graphs show File Sizes and Counts by Month based on each"},
    {70, "  file's Time Stamp."},
    {90, "  You may alter the range and density on the graph as follows:"},
    {110, "       Up Arrow: Increase Bar Thickness / Decrease Graph Density"},
    {120, "     Down Arrow: Decrease Bar Thickness / Increase Graph Density"},
    {140, "    Right Arrow: Shift the Starting Month backwards by 6 months"},
    {150, "     Left Arrow: Shift the Starting Month forward   by 6 months"},
    {170, "     Enter or ESC: Exit from the Graph"},
    {190, "      Left Mouse Button: Click on Buttons"},
    {200, "     Right Mouse Button: Change Background Color"},
    {230, "      Left Mouse Button: Click within BAR AREA to get"},
    {240, "      or Number 1-9      a detailed list of all files"},
    {250, "                         with time stamp within that month"},
    {280, " \"<<<\" indicates files with a future date stamp were detected"},
    {290, " \">>>\" indicates files with a date stamp older shown were detected"},
};
constexpr int kHelpColumn = 51;

}  // namespace

void ShowMonthHelp(Console& con, Graphics& g, bool mouse) {
  g.SetDrawColor(kGraphBlue);
  g.SetFill(kSolidFill, kGraphLightCyan);
  g.FillBar(50, 50, 590, 340);
  for (const HelpLine& line : kHelpLines) g.DrawText(kHelpColumn, line.Row, line.Text);
  g.SetDrawColor(kGraphBlack);
  g.DrawText(kHelpColumn, 315, "               Hit any Key / Button to leave Help");
  WaitKeyOrButton(con, g, mouse);
}

void WaitKeyOrButton(Console& con, Graphics& g, bool mouse) {
  g.Present();
  bool button = false;
  for (;;) {
    MouseStatus state;
    if (con.Mouse().MouseState(state) == 0 && state.Buttons != 0) {
      button = true;
      break;
    }
    if (con.Keys().KeyWaiting()) {
      con.Keys().ReadKeyChar();
      break;
    }
    WaitForUser(con);
  }
  if (button && mouse) {
    while (ButtonReleases(con, kLeftButton) == 0 && ButtonReleases(con, kRightButton) == 0) WaitForUser(con);
  }
  con.Mouse().ShowPointer();
  if (con.Keys().KeyWaiting()) con.Keys().ReadKeyChar();
}

}  // namespace spw
