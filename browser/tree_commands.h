#pragma once
#include <string>

#include "browser/color_scheme.h"

namespace spw {

struct BrowserState;

// Which directories a pie chart shows.
enum class ChartMode { AllDirectories, FirstLevel, Branch };

// How a printed report ended: Failure holds the message of a report that did not go out
// whole (the printer not online, a write error), empty when it did (a cancelled one too).
struct PrintOutcome {
  std::string Failure;
};

// The commands of the tree screen that open the screens of their own: the drill-down
// windows, the charts and the printed report. The tree screen dispatches to them;
// NoTreeCommands answers each without a screen.
class TreeCommands {
 public:
  virtual ~TreeCommands() = default;
  // The pie chart and then the bar graph of the chosen directories.
  virtual void PieChart(BrowserState& state, ChartMode mode) = 0;
  // The drill-down of one directory ("C:" for a root); true when a program was chosen to
  // be launched, its name in launchProgram.
  virtual bool DrillDown(BrowserState& state, const std::string& directory, const DrillColors& colors,
                         std::string& launchProgram) = 0;
  // The whole tree on the printer.
  virtual PrintOutcome PrintTreeReport(BrowserState& state) = 0;
};

class NoTreeCommands : public TreeCommands {
 public:
  void PieChart(BrowserState&, ChartMode) override {}
  bool DrillDown(BrowserState&, const std::string&, const DrillColors&, std::string&) override { return false; }
  PrintOutcome PrintTreeReport(BrowserState&) override { return {}; }
};

}  // namespace spw
