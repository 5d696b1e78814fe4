#pragma once

#include "platform/graphics/lines.h"

namespace spw {

// A box drawn as four lines between two corners.
struct ChartBox {
  Point TopLeft, BottomRight;
};

// Where the pie screen puts its parts: the EGA column (640 x 350) or the VGA one.
struct PieGeometry {
  Point Centre;
  int Radius = 0;
  int ExitLineY = 0;  // the line "Click or ESC or ENTER = Exit"
  ChartBox PieBox, Frame;
};

inline constexpr ChartBox kLegendBox{{460, 30}, {630, 275}};

// The EGA column for the EGA adapters (colour, 64 KB, monochrome), the VGA one for better
// adapters.
PieGeometry PieGeometryFor(int adapter);

}  // namespace spw
