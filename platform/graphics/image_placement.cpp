#include "platform/graphics/image_placement.h"

#include <algorithm>
#include <cmath>

namespace spw {
namespace {

constexpr double kMonitorAspect = 4.0 / 3.0;  // width over height
constexpr int kDefaultCellWidth = 1, kDefaultCellHeight = 2;

int Scaled(long long offset, long long extent, int size) {
  if (extent <= 0) return 0;
  return static_cast<int>(std::clamp<long long>(offset * size / extent, 0, size - 1));
}

}  // namespace

ImagePlacement FitImage(const TerminalGeometry& terminal, int surfaceWidth, int surfaceHeight, int reservedRows) {
  ImagePlacement image;
  image.SurfaceWidth = surfaceWidth;
  image.SurfaceHeight = surfaceHeight;
  image.CellWidth = terminal.CellWidth;
  image.CellHeight = terminal.CellHeight;
  const bool sized = terminal.CellWidth > 0 && terminal.CellHeight > 0;
  const double cw = sized ? terminal.CellWidth : kDefaultCellWidth;
  const double ch = sized ? terminal.CellHeight : kDefaultCellHeight;
  const int cols = std::max(terminal.Cols, 1), rows = std::max(terminal.Rows - reservedRows, 1);
  if (cols * cw > rows * ch * kMonitorAspect) {
    image.Rows = rows;
    image.Cols = std::clamp(static_cast<int>(std::lround(rows * ch * kMonitorAspect / cw)), 1, cols);
  } else {
    image.Cols = cols;
    image.Rows = std::clamp(static_cast<int>(std::lround(cols * cw / kMonitorAspect / ch)), 1, rows);
  }
  image.Col = 1 + (cols - image.Cols) / 2;
  image.Row = 1 + (rows - image.Rows) / 2;
  return image;
}

Point SurfacePixelOfCell(const ImagePlacement& image, int col, int row) {
  // Half cells: the centre of cell k (0-based) is at 2k + 1 of 2 * Cols.
  const long long hx = 2LL * (col - image.Col) + 1, hy = 2LL * (row - image.Row) + 1;
  return {Scaled(hx, 2LL * image.Cols, image.SurfaceWidth), Scaled(hy, 2LL * image.Rows, image.SurfaceHeight)};
}

Point SurfacePixelOfTerminalPixel(const ImagePlacement& image, int x, int y) {
  if (image.CellWidth <= 0 || image.CellHeight <= 0) return {0, 0};
  const long long ox = x - static_cast<long long>(image.Col - 1) * image.CellWidth;
  const long long oy = y - static_cast<long long>(image.Row - 1) * image.CellHeight;
  return {Scaled(ox, static_cast<long long>(image.Cols) * image.CellWidth, image.SurfaceWidth),
          Scaled(oy, static_cast<long long>(image.Rows) * image.CellHeight, image.SurfaceHeight)};
}

}  // namespace spw
