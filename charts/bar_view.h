#pragma once
#include <cstdint>

#include "charts/chart_input.h"

namespace spw {

// The bar graph's two layouts: the baseline and the height of the tallest bar.
enum class BarLayout { Tall, Short };
struct BarLayoutGeometry {
  int Baseline = 0, Height = 0;
};
BarLayoutGeometry GeometryOf(BarLayout layout);

// Which bars the screen shows: from entry First on, Bars of them.
struct BarView {
  int64_t First = 0;
  int64_t Bars = 0;
  BarLayout Layout = BarLayout::Tall;
};

inline constexpr int64_t kFirstViewBars = 20;
inline constexpr int kGraphLeft = 65, kGraphWidth = 550;
// The most bars that still get a pitch of one pixel.
inline constexpr int64_t kMostBars = kGraphWidth;

// The first view of a table of count entries: up to 20 bars, tall.
BarView FirstView(int64_t count);

// What a key or a click on the menu strip asks for.
enum class BarCommand { None, MoreBars, FewerBars, Left, Right, FiveLeft, FiveRight, ShortLayout, TallLayout,
                        ToggleLayout, Exit };

// The keys the screen answers (others give None and are ignored).
BarCommand CommandOfKey(uint8_t scan);
// The menu field under a release in the strip (y below 12); None below the strip.
BarCommand CommandOfRelease(Point at);

// The view after the command, clamped: 1 to the count's bars (at most 550), first from 0 to
// count - bars.
BarView Apply(BarView view, BarCommand command, int64_t count);

// The horizontal measures of a view of that many bars.
struct BarMetrics {
  int Pitch = 0, Width = 0, LabelOffset = 0;
};
BarMetrics MetricsOf(int64_t bars);

}  // namespace spw
