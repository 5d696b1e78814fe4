#pragma once
#include <string>
#include <vector>

#include "charts/chart_mode.h"
#include "charts/pie_geometry.h"
#include "charts/slices.h"

namespace spw {

// Where one slice goes on the pie: its angles (degrees counter-clockwise from three
// o'clock), its centre (the first slice pulled out when below half) and its percentage label.
struct SliceLayout {
  bool Drawn = false;  // a slice of no degrees, or a left-out one, is not drawn
  int Start = 0, End = 0;
  Point Centre;
  bool Labelled = false;  // only shares above 1.0 are labelled
  Point LabelAt;
  std::string Label;      // "12.3%"
};

// The layout of every slice in order. Rounded sweeps add up: a slice ends at 359 degrees at
// most, and the last one at 360 so that the pie closes. In first-level mode slices with no
// share are left out and keep their place in the angles.
std::vector<SliceLayout> LayOutSlices(const std::vector<Slice>& slices, const PieGeometry& geometry, ChartMode mode);

// A slice's share as its label: one decimal and "%".
std::string ShareText(double share);

// Whether a slice is left out of the pie and the legend.
bool LeftOut(const Slice& slice, ChartMode mode);

}  // namespace spw
