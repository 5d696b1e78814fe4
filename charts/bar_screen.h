#pragma once
#include <string>

#include "charts/bar_view.h"
#include "charts/chart_table.h"

namespace spw {

class ChartRecords;
class Graphics;

// The scale text of a value: two decimals, at least 4 characters, a blank and the unit.
std::string ScaleText(double value, const char* unit);

// The scale of the largest size in view: in millions ("M") above 1,000,000, in thousands
// ("K") above 1,000, else in bytes ("B").
struct BarScale {
  double Value = 0;
  const char* Unit = "B";
};
BarScale ScaleOf(int64_t largest);

// Draws the whole bar graph screen for the view: the cleared screen with the program's
// title, the menu strip, the chart's title written upwards at the right edge, the frame and
// the half and quarter lines, the bars with their names written downwards, and the scale.
void DrawBarScreen(Graphics& graphics, const std::string& title, const ChartTable& table, ChartRecords& records,
                   const BarView& view);

}  // namespace spw
