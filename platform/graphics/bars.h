#pragma once
#include <cstdint>

#include "platform/graphics/fill_style.h"
#include "platform/graphics/lines.h"
#include "platform/graphics/surface.h"

namespace spw {

// The rectangle with corners a and b (in any order, corners included) filled in the style,
// without an outline.
void FillRectangle(Surface& surface, Point a, Point b, const FillStyle& style);

// A bar seen from the front and a little from the right and above: the front face a-b
// filled in the style and outlined in the outline colour, then the outlines of the side face
// and (with a top) of the top face, which recede depth pixels to the right and depth pixels
// up. The side and top faces stay unfilled.
enum class BarTop { Open, Drawn };  // whether a bar's top face is drawn
struct Bar3D {
  Point A, B;
  int Depth = 0;
  bool Top = false;
};
void DrawBar3D(Surface& surface, const Bar3D& bar, const FillStyle& style, uint8_t outline);

}  // namespace spw
