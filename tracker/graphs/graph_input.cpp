#include "tracker/graphs/graph_input.h"

#include "platform/console/console.h"
#include "platform/console/mouse_cells.h"

namespace spw {

int ButtonReleases(Console& con, int button, ButtonEventStatus& status) {
  if (con.Mouse().ButtonEvents(ButtonEventKind::Releases, button, status) != 0) return 0;
  return status.Count;
}

int ButtonReleases(Console& con, int button) {
  ButtonEventStatus status;
  return ButtonReleases(con, button, status);
}

int NextBackColor(int color) { return (color + 1) % 16; }

}  // namespace spw
