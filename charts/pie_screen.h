#pragma once
#include <string>
#include <vector>

#include "charts/chart_mode.h"
#include "charts/pie_geometry.h"
#include "charts/slices.h"

namespace spw {

class Graphics;

// What the pie screen shows.
struct PieScreen {
  ChartMode Mode = ChartMode::AllDirectories;
  std::string Title;
  std::vector<Slice> Slices;  // ordered, largest first
  PieGeometry Geometry;
};

// Draws the whole pie screen on the open graphics: the titles, the boxes, the legend and the
// slices with their percentages.
void DrawPieScreen(Graphics& graphics, const PieScreen& pie);

// The legend's text for a label: up to 18 characters as they stand (followed by a 00h
// character), longer ones cut to 17 and a right arrow (1Ah).
std::string LegendText(const std::string& label);

}  // namespace spw
