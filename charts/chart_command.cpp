#include "charts/chart_command.h"

#include <vector>

#include "charts/bar_graph.h"
#include "charts/chart_input.h"
#include "charts/chart_records.h"
#include "charts/chart_table.h"
#include "charts/chart_texts.h"
#include "charts/pie_screen.h"
#include "charts/slices.h"
#include "platform/console/console.h"
#include "platform/graphics/adapter.h"
#include "platform/graphics/graphics.h"
#include "textui/idle_wait.h"
#include "textui/saved_text_screen.h"
#include "textui/screen_services.h"

namespace spw {
namespace {

std::string TitleOf(ChartMode mode, ChartRecords& records, int64_t highlighted) {
  switch (mode) {
    case ChartMode::AllDirectories: return kAllDirectoriesTitle;
    case ChartMode::FirstLevel: return kFirstLevelTitle;
    case ChartMode::Branch: break;
  }
  return kBranchTitle + records.Name(highlighted);
}

void ClearTextScreen(TextScreen& screen) {
  screen.SetWindow(1, 1, screen.Columns(), kScreenRows);
  screen.ClearWindow();
}

uint8_t NextKeyScan(Console& con) {
  while (!con.Keys().KeyWaiting()) WaitForUser(con);
  uint8_t ch = 0, scan = 0;
  con.Keys().ReadKeyWithScan(ch, scan);
  return scan;
}

void WaitForEnter(Console& con) {
  while (NextKeyScan(con) != kScanEnter) {
  }
}

// The text screen as it was before the chart, with the pointer back.
void RestoreTextScreen(Console& con, const SavedTextScreen& text) {
  text.Restore(con.Screen());
  con.Mouse().ShowPointer();
}

}  // namespace

void RunPieChart(Console& con, Graphics& graphics, OpenTree& tree, int64_t highlighted, ChartMode mode) {
  TreeMapChartRecords records(tree);
  const ChartTable table = CollectChartData(records, mode, highlighted);
  const SavedTextScreen text(con.Screen());
  const int adapter = graphics.OpenGraphics();
  if (adapter < 0) {
    // The line stays until a key is read; then the tree screen comes back as it was rather
    // than staying cleared.
    ClearTextScreen(con.Screen());
    con.Screen().WriteLine(kNoDriverLine);
    NextKeyScan(con);
    RestoreTextScreen(con, text);
    return;
  }
  if (adapter < kAdapterEga) {
    graphics.CloseGraphics();
    ClearTextScreen(con.Screen());
    con.Screen().WriteLine(kNeedEgaLine);
    WaitForEnter(con);
    RestoreTextScreen(con, text);
    return;
  }
  PieScreen pie{mode, TitleOf(mode, records, highlighted), SelectSlices(table, records), PieGeometryFor(adapter)};
  DrawPieScreen(graphics, pie);
  DropWaitingKey(con);
  WaitForChartInput(con, graphics, {kScanEsc, kScanEnter});
  BarGraph(con, graphics, pie.Title, table, records);
  graphics.CloseGraphics();
  con.Screen().HideCursor();
  RestoreTextScreen(con, text);
}

}  // namespace spw
