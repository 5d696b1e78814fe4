#include "platform/tv/tiling.h"

#include <cmath>

namespace spw::tv {
namespace {

int ISqrt(int n) {
  int r = static_cast<int>(std::sqrt(static_cast<double>(n)));
  while (r * r > n) --r;
  while ((r + 1) * (r + 1) <= n) ++r;
  return r;
}

int Divider(int lo, int hi, int parts, int at) { return (hi - lo) * at / parts + lo; }

}  // namespace

std::vector<Rect> TileRects(const Rect& area, int n) {
  std::vector<Rect> out;
  if (n <= 0) return out;
  int i = ISqrt(n);
  if (n % i != 0 && n % (i + 1) == 0) ++i;
  if (i < n / i) i = n / i;
  const int cols = i, rows = n / i;
  const int leftOver = n % cols;
  const int full = (cols - leftOver) * rows;  // windows in the columns of plain height
  for (int pos = 0; pos < n; ++pos) {
    int x, y, perCol;
    if (pos < full) {
      x = pos / rows, y = pos % rows, perCol = rows;
    } else {
      x = (pos - full) / (rows + 1) + (cols - leftOver), y = (pos - full) % (rows + 1), perCol = rows + 1;
    }
    out.emplace_back(Divider(area.A.X, area.B.X, cols, x), Divider(area.A.Y, area.B.Y, perCol, y),
                     Divider(area.A.X, area.B.X, cols, x + 1), Divider(area.A.Y, area.B.Y, perCol, y + 1));
  }
  return out;
}

std::vector<Rect> CascadeRects(const Rect& area, int n) {
  std::vector<Rect> out;
  for (int k = 0; k < n; ++k) {
    const int offset = n - 1 - k;
    out.emplace_back(area.A.X + offset, area.A.Y + offset, area.B.X, area.B.Y);
  }
  return out;
}

}  // namespace spw::tv
