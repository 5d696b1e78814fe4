#pragma once

#include "platform/graphics/lines.h"

namespace spw {

// The terminal as the presenter finds it: cells, and the pixels of one cell (0 when the
// terminal does not tell).
struct TerminalGeometry {
  int Cols = 80, Rows = 25;
  int CellWidth = 0, CellHeight = 0;
  bool operator==(const TerminalGeometry&) const = default;
};

// The block of terminal cells an image of the surface covers.
struct ImagePlacement {
  int Col = 1, Row = 1;    // top-left cell, 1-based
  int Cols = 0, Rows = 0;  // 0: nothing shown
  int CellWidth = 0, CellHeight = 0;
  int SurfaceWidth = 640, SurfaceHeight = 480;
  bool operator==(const ImagePlacement&) const = default;
};

// The screen's picture keeps the shape of a 4:3 monitor: the largest block of whole cells of
// that shape within the terminal less its last `reservedRows` rows, centred. A cell of
// unknown size counts as twice as high as wide.
ImagePlacement FitImage(const TerminalGeometry& terminal, int surfaceWidth, int surfaceHeight, int reservedRows);

// The surface pixel a mouse report on the image points at, clamped to the surface: by the
// terminal cell (1-based; the pixel under the cell's centre), or by the terminal pixel
// (0-based, from pixel reports; without a known cell size the top-left pixel).
Point SurfacePixelOfCell(const ImagePlacement& image, int col, int row);
Point SurfacePixelOfTerminalPixel(const ImagePlacement& image, int x, int y);

}  // namespace spw
