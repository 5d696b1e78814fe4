#include "charts/bar_graph.h"

#include "charts/bar_screen.h"
#include "charts/bar_view.h"
#include "charts/chart_input.h"
#include "platform/console/console.h"

namespace spw {
namespace {

BarCommand CommandOf(const ChartInput& input) {
  return input.Type == ChartInput::Kind::Key ? CommandOfKey(input.Scan) : CommandOfRelease(input.At);
}

}  // namespace

void BarGraph(Console& con, Graphics& graphics, const std::string& title, const ChartTable& table,
              ChartRecords& records) {
  BarView view = FirstView(table.ChartCount());
  for (;;) {
    DropWaitingKey(con);
    con.Mouse().HidePointer();
    DrawBarScreen(graphics, title, table, records, view);
    con.Mouse().ShowPointer();
    const ChartInput input =
        WaitForChartInput(con, graphics, {kScanEsc, kScanEnter, kScanF3, kScanF4, kScanLeft, kScanRight, kScanUp,
                                          kScanDown, kScanCtrlLeft, kScanCtrlRight});
    const BarCommand command = CommandOf(input);
    if (command == BarCommand::Exit) return;
    view = Apply(view, command, table.ChartCount());
  }
}

}  // namespace spw
