#pragma once

namespace spw {

struct TrendData;

// The graphs the tracker hands the screen to. Each takes the screen in graphics mode and
// gives it back in text mode when the user leaves it.
class TrackerGraphs {
 public:
  virtual ~TrackerGraphs() = default;
  // The trend of the last snapshots.
  virtual void DrawTrendGraph(const TrendData& data) = 0;
  // File counts and sizes by month; true when the user had a month's file listing
  // written to \SPWK\SPWX.QRY.
  virtual bool RunMonthGraphs(bool mouse) = 0;
};

// Until the graphs are there: nothing is drawn and no listing is written.
class NoGraphs : public TrackerGraphs {
 public:
  void DrawTrendGraph(const TrendData&) override {}
  bool RunMonthGraphs(bool) override { return false; }
};

}  // namespace spw
