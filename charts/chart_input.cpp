#include "charts/chart_input.h"

#include <algorithm>

#include "platform/console/console.h"
#include "platform/console/mouse_cells.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/mouse_on_image.h"
#include "textui/idle_wait.h"

namespace spw {
namespace {

// The button's releases since the last look (0 without a mouse) and where the last was.
int Releases(Console& con, int button, ButtonEventStatus& status) {
  if (con.Mouse().ButtonEvents(ButtonEventKind::Releases, button, status) != 0) return 0;
  return status.Count;
}

ChartInput ReleaseAt(const Graphics& graphics, const ButtonEventStatus& status) {
  return {ChartInput::Kind::Release, 0, SurfacePixelOfMouse(graphics.Placement(), status.Report)};
}

}  // namespace

void DropWaitingKey(Console& con) {
  if (!con.Keys().KeyWaiting()) return;
  uint8_t ch = 0, scan = 0;
  con.Keys().ReadKeyWithScan(ch, scan);
}

ChartInput WaitForChartInput(Console& con, Graphics& graphics, std::initializer_list<uint8_t> scans) {
  // Releases from before the wait (the right button's from the tree screen too) are dropped:
  // one left over from long ago would end the wait before the picture could be seen.
  ButtonEventStatus left, right;
  Releases(con, kLeftButton, left);
  Releases(con, kRightButton, right);
  graphics.Present();
  for (;;) {
    if (con.Keys().KeyWaiting()) {
      uint8_t ch = 0, scan = 0;
      con.Keys().ReadKeyWithScan(ch, scan);
      if (std::find(scans.begin(), scans.end(), scan) != scans.end()) return {ChartInput::Kind::Key, scan, {}};
      continue;
    }
    if (Releases(con, kLeftButton, left) > 0) {
      Releases(con, kRightButton, right);
      return ReleaseAt(graphics, left);
    }
    if (Releases(con, kRightButton, right) > 0) return ReleaseAt(graphics, right);
    WaitForUser(con);
    graphics.Present();  // sent again only when the terminal's size changed
  }
}

}  // namespace spw
