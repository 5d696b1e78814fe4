#include "platform/graphics/pie_slice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace spw {
namespace {

constexpr double kDegrees = 180.0 / std::numbers::pi;

// Which pixels belong to the slice, as offsets from the centre (dy downwards).
class SliceShape {
 public:
  explicit SliceShape(const PieSlice& slice)
      : rx_(std::max(slice.RadiusX, 0) + 0.5), ry_(std::max(slice.RadiusY, 0) + 0.5) {
    long long sweep = static_cast<long long>(slice.End) - slice.Start;
    whole_ = sweep >= 360;
    if (sweep < 0) sweep = (sweep % 360 + 360) % 360;
    start_ = static_cast<double>((slice.Start % 360 + 360) % 360);
    sweep_ = static_cast<double>(sweep);
  }

  bool Whole() const { return whole_; }
  // Half the width of the ellipse's row dy (-1 above and below it).
  long long HalfWidth(long long dy) const {
    const double v = static_cast<double>(dy) / ry_;
    if (v * v > 1) return -1;
    return static_cast<long long>(std::floor(rx_ * std::sqrt(1 - v * v)));
  }
  bool InAngle(long long dx, long long dy) const {
    if (whole_ || (dx == 0 && dy == 0)) return true;
    const double a = std::atan2(static_cast<double>(-dy), static_cast<double>(dx)) * kDegrees;
    double from = std::fmod(a - start_, 360.0);  // in (-360, 360)
    if (from < 0) from += 360;
    return from <= sweep_ + 1e-9 || from >= 360 - 1e-9;
  }
  // A pixel of the ellipse with a neighbour (left, right, above or below) outside it.
  bool OnEdge(long long dx, long long dy) const {
    const long long ax = dx < 0 ? -dx : dx;
    return ax == HalfWidth(dy) || ax > HalfWidth(dy - 1) || ax > HalfWidth(dy + 1);
  }

 private:
  double rx_, ry_;
  bool whole_;
  double start_, sweep_;
};

Point ArcEnd(const PieSlice& slice, int degrees) {
  const double a = degrees / kDegrees;
  return SaturatedPoint(slice.Centre.X + std::llround(std::max(slice.RadiusX, 0) * std::cos(a)),
                        slice.Centre.Y - std::llround(std::max(slice.RadiusY, 0) * std::sin(a)));
}

}  // namespace

void DrawPieSlice(Surface& surface, const PieSlice& slice, const FillStyle& style, uint8_t outline) {
  const SliceShape shape(slice);
  const long long cx = slice.Centre.X, cy = slice.Centre.Y, ry = std::max(slice.RadiusY, 0);
  const long long top = std::max(cy - ry, 0LL), bottom = std::min(cy + ry, surface.Height() - 1LL);
  for (long long y = top; y <= bottom; ++y) {
    const long long dy = y - cy, half = shape.HalfWidth(dy);
    const long long left = std::max(cx - half, 0LL), right = std::min(cx + half, surface.Width() - 1LL);
    for (long long x = left; x <= right; ++x) {
      const long long dx = x - cx;
      if (!shape.InAngle(dx, dy)) continue;
      const bool edge = shape.OnEdge(dx, dy);
      surface.Put(x, y, edge ? outline : FillPixel(style, static_cast<int>(x), static_cast<int>(y)));
    }
  }
  if (shape.Whole()) return;
  DrawLine(surface, slice.Centre, ArcEnd(slice, slice.Start), outline);
  DrawLine(surface, slice.Centre, ArcEnd(slice, slice.End), outline);
}

}  // namespace spw
