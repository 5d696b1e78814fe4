#include "tracker/graphs/graphics_opening.h"

#include "platform/console/console.h"
#include "platform/console/pc_keys.h"
#include "platform/graphics/adapter.h"
#include "platform/graphics/graphics.h"
#include "textui/idle_wait.h"
#include "textui/screen_services.h"
#include "tracker/graphs/graph_texts.h"

namespace spw {
namespace {

void ClearTextScreen(TextScreen& screen) {
  screen.SetWindow(1, 1, screen.Columns(), kScreenRows);
  screen.ClearWindow();
}

}  // namespace

void WaitForEnterKey(Console& con) {
  for (;;) {
    while (!con.Keys().KeyWaiting()) WaitForUser(con);
    uint8_t ch = 0, scan = 0;
    con.Keys().ReadKeyWithScan(ch, scan);
    if (ch == ascii::kEnter) return;
  }
}

bool OpenGraphForDrawing(Console& con, Graphics& graphics, NoDriverWait wait) {
  const int adapter = graphics.OpenGraphics();
  if (adapter < 0) {
    ClearTextScreen(con.Screen());
    con.Screen().WriteLine(kGraphNoDriverLine);
    if (wait == NoDriverWait::ForEnter) WaitForEnterKey(con);
    return false;
  }
  const int result = graphics.GraphicsResult();
  if (result == kGraphicsOk && adapter >= kAdapterEga) return true;
  graphics.CloseGraphics();
  ClearTextScreen(con.Screen());
  if (result != kGraphicsOk) con.Screen().WriteLine(kGraphInitFailedText + GraphicsErrorText(result));
  con.Screen().WriteLine(kGraphNeedVgaLine);
  con.Screen().WriteLine(kGraphHitEnterLine);
  WaitForEnterKey(con);
  return false;
}

}  // namespace spw
