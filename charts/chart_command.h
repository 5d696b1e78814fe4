#pragma once
#include <cstdint>

#include "charts/chart_mode.h"

namespace spw {

class Console;
class Graphics;
struct OpenTree;

// The whole chart command on the open tree (highlighted: the record number of the
// directory a branch chart shows): collects the table, saves the text screen, opens
// graphics (the failures get their lines on the text screen), shows the pie until it is
// dismissed, then the bar graph until it is left, and brings the text screen back.
void RunPieChart(Console& con, Graphics& graphics, OpenTree& tree, int64_t highlighted, ChartMode mode);

}  // namespace spw
