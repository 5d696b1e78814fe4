#pragma once
#include <cstdint>

#include "platform/graphics/surface.h"

namespace spw {

struct Point {
  int X = 0, Y = 0;
  bool operator==(const Point&) const = default;
};

// The point nearest to (x, y) that int coordinates can hold.
Point SaturatedPoint(long long x, long long y);

// A one-pixel line from a to b, both ends included (Bresenham's steps), clipped to the
// surface whatever the coordinates.
void DrawLine(Surface& surface, Point a, Point b, uint8_t color);

// The outline of the rectangle with corners a and b (in any order).
void DrawRectangle(Surface& surface, Point a, Point b, uint8_t color);

}  // namespace spw
