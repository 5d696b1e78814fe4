#pragma once
#include <vector>

#include "platform/tv/geometry.h"

namespace spw::tv {

// The bounds of n tiled windows in an area: as many columns and rows as divide n most
// evenly (columns first); when n does not fill the grid, the last columns hold one more
// window each. Window 0 goes top left, then down the first column.
std::vector<Rect> TileRects(const Rect& area, int n);
// The bounds of n cascaded windows: the first (front) one offset furthest, each reaching
// the bottom right of the area.
std::vector<Rect> CascadeRects(const Rect& area, int n);

}  // namespace spw::tv
