#pragma once
#include <string>

#include "charts/chart_table.h"

namespace spw {

class ChartRecords;
class Console;
class Graphics;

// The bar graph screen's loop on the open graphics: draws the view, waits for a key or a
// click, changes the view, until Esc, Enter or the "Exit" field. The caller then leaves
// graphics.
void BarGraph(Console& con, Graphics& graphics, const std::string& title, const ChartTable& table,
              ChartRecords& records);

}  // namespace spw
