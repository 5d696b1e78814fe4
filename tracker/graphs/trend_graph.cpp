#include "tracker/graphs/trend_graph.h"

#include "platform/console/console.h"
#include "platform/console/mouse_cells.h"
#include "platform/graphics/graphics.h"
#include "textui/idle_wait.h"
#include "tracker/graphs/graph_input.h"
#include "tracker/graphs/graphics_opening.h"
#include "tracker/graphs/trend_picture.h"

namespace spw {
namespace {

void WaitForKeyOrLeftClick(Console& con, Graphics& g) {
  con.Mouse().ShowPointer();
  ButtonReleases(con, kLeftButton);
  ButtonReleases(con, kRightButton);
  int background = 0;
  g.Present();
  for (bool done = false; !done;) {
    const int left = ButtonReleases(con, kLeftButton);
    const int right = ButtonReleases(con, kRightButton);
    if (con.Keys().KeyWaiting()) {
      con.Keys().ReadKeyChar();
      done = true;
    }
    if (right > 0) {
      background = NextBackColor(background);
      g.SetBackColor(background);
    }
    if (left > 0) done = true;
    if (!done && right == 0) WaitForUser(con);
    g.Present();
  }
  if (con.Keys().KeyWaiting()) con.Keys().ReadKeyChar();  // the second half of an extended key
  // The click that ended the graph is the graph's: its press is not handed on to the
  // windows (which would take it as a click on the report under the pointer).
  ButtonEventStatus press;
  con.Mouse().ButtonEvents(ButtonEventKind::Presses, kLeftButton, press);
}

}  // namespace

void DrawTrendGraph(Console& con, Graphics& g, const TrendData& data) {
  if (!OpenGraphForDrawing(con, g, NoDriverWait::None)) return;
  DrawTrendPicture(g, data);
  WaitForKeyOrLeftClick(con, g);
  g.CloseGraphics();
}

}  // namespace spw
