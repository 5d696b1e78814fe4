#pragma once

#include "tracker/shell/tracker_graphs.h"

namespace spw {

class Graphics;
struct System;

// The tracker's graphs on the program's graphics screen. The month graphs' background
// colour stays from one call to the next.
class ScreenGraphs : public TrackerGraphs {
 public:
  ScreenGraphs(System& sys, Graphics& graphics) : sys_(sys), graphics_(graphics) {}
  void DrawTrendGraph(const TrendData& data) override;
  bool RunMonthGraphs(bool mouse) override;

 private:
  System& sys_;
  Graphics& graphics_;
  int monthBackColor_ = 0;
};

}  // namespace spw
