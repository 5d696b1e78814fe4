#pragma once
#include <cstdint>

#include "platform/graphics/fill_style.h"
#include "platform/graphics/lines.h"
#include "platform/graphics/surface.h"

namespace spw {

// A slice of an ellipse around Centre (a circle when the radii are equal) from Start to End
// degrees, counter-clockwise from three o'clock; a sweep of 360 degrees or more is the whole
// ellipse. An End below Start goes on through 360 (350 to 10 is a slice of 20 degrees).
struct PieSlice {
  Point Centre;
  int Start = 0, End = 0;
  int RadiusX = 0, RadiusY = 0;
};

// Fills the slice in the style, then draws its outline in the outline colour: the arc along
// the edge of the filled pixels and, unless the slice is the whole ellipse, the two radii to
// the arc's ends.
void DrawPieSlice(Surface& surface, const PieSlice& slice, const FillStyle& style, uint8_t outline);

}  // namespace spw
