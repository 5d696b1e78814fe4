#pragma once

#include "browser/tree_commands.h"

namespace spw {

class Graphics;

// The tree screen's commands with the chart screens in place: the pie chart of the mode's
// directories, then the bar graph of the same table, on the program's graphics screen.
// The other commands answer without a screen.
class ChartCommands : public NoTreeCommands {
 public:
  explicit ChartCommands(Graphics& graphics) : graphics_(graphics) {}
  void PieChart(BrowserState& state, ChartMode mode) override;

 private:
  Graphics& graphics_;
};

// The whole chart command: collects the table, saves the text screen, opens graphics (the
// failures get their lines on the text screen), shows the pie until it is dismissed, then
// the bar graph until it is left, and brings the text screen back.
void RunPieChart(BrowserState& state, Graphics& graphics, ChartMode mode);

}  // namespace spw
