#include "platform/graphics/lines.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace spw {
namespace {

// Lines with every coordinate this close to the screen are stepped whole (each pixel put
// clipped); longer ones are first cut to the screen, which moves their pixels by at most one.
constexpr long long kSteppedReach = 1 << 16;

struct LongPoint {
  long long X = 0, Y = 0;
};

void StepLine(Surface& surface, LongPoint a, LongPoint b, uint8_t color) {
  const long long dx = std::llabs(b.X - a.X), dy = -std::llabs(b.Y - a.Y);
  const int sx = a.X < b.X ? 1 : -1, sy = a.Y < b.Y ? 1 : -1;
  long long err = dx + dy;
  for (;;) {
    surface.Put(a.X, a.Y, color);
    if (a.X == b.X && a.Y == b.Y) return;
    const long long e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      a.X += sx;
    }
    if (e2 <= dx) {
      err += dx;
      a.Y += sy;
    }
  }
}

bool NearScreen(const Surface& surface, Point p) {
  return std::llabs(p.X) < kSteppedReach + surface.Width() && std::llabs(p.Y) < kSteppedReach + surface.Height();
}

// Cuts the segment to the screen widened by one pixel (Liang-Barsky); false when it misses.
bool CutToScreen(const Surface& surface, Point a, Point b, LongPoint& from, LongPoint& to) {
  const double x0 = a.X, y0 = a.Y, dx = static_cast<double>(b.X) - a.X, dy = static_cast<double>(b.Y) - a.Y;
  double t0 = 0, t1 = 1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x0 + 1, surface.Width() - x0, y0 + 1, surface.Height() - y0};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  from = {std::llround(x0 + t0 * dx), std::llround(y0 + t0 * dy)};
  to = {std::llround(x0 + t1 * dx), std::llround(y0 + t1 * dy)};
  return true;
}

}  // namespace

Point SaturatedPoint(long long x, long long y) {
  constexpr long long lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  return {static_cast<int>(std::clamp(x, lo, hi)), static_cast<int>(std::clamp(y, lo, hi))};
}

void DrawLine(Surface& surface, Point a, Point b, uint8_t color) {
  if (NearScreen(surface, a) && NearScreen(surface, b)) {
    StepLine(surface, {a.X, a.Y}, {b.X, b.Y}, color);
    return;
  }
  LongPoint from, to;
  if (CutToScreen(surface, a, b, from, to)) StepLine(surface, from, to, color);
}

void DrawRectangle(Surface& surface, Point a, Point b, uint8_t color) {
  DrawLine(surface, {a.X, a.Y}, {b.X, a.Y}, color);
  DrawLine(surface, {b.X, a.Y}, {b.X, b.Y}, color);
  DrawLine(surface, {b.X, b.Y}, {a.X, b.Y}, color);
  DrawLine(surface, {a.X, b.Y}, {a.X, a.Y}, color);
}

}  // namespace spw
