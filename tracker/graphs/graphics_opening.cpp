#include "tracker/graphs/graphics_opening.h"

#include "platform/console/console.h"
#include "platform/console/pc_keys.h"
#include "platform/graphics/adapter.h"
#include "platform/graphics/graphics.h"
#include "textui/idle_wait.h"
#include "tracker/graphs/graph_texts.h"

namespace spw {
namespace {

constexpr int kTextRows = 25;

void ClearTextScreen(Console& con) {
  con.SetWindow(1, 1, con.Columns(), kTextRows);
  con.ClearWindow();
}

}  // namespace

void WaitForEnterKey(Console& con) {
  for (;;) {
    while (!con.KeyWaiting()) WaitForUser(con);
    uint8_t ch = 0, scan = 0;
    con.ReadKeyWithScan(ch, scan);
    if (ch == ascii::kEnter) return;
  }
}

bool OpenGraphForDrawing(Console& con, Graphics& graphics, NoDriverWait wait) {
  const int adapter = graphics.OpenGraphics();
  if (adapter < 0) {
    ClearTextScreen(con);
    con.WriteLine(kGraphNoDriverLine);
    if (wait == NoDriverWait::ForEnter) WaitForEnterKey(con);
    return false;
  }
  const int result = graphics.GraphicsResult();
  if (result == kGraphicsOk && adapter >= kAdapterEga) return true;
  graphics.CloseGraphics();
  ClearTextScreen(con);
  if (result != kGraphicsOk) con.WriteLine(kGraphInitFailedText + GraphicsErrorText(result));
  con.WriteLine(kGraphNeedVgaLine);
  con.WriteLine(kGraphHitEnterLine);
  WaitForEnterKey(con);
  return false;
}

}  // namespace spw
