#include "platform/graphics/bars.h"

#include <algorithm>

namespace spw {

void FillRectangle(Surface& surface, Point a, Point b, const FillStyle& style) {
  const long long left = std::max<long long>(std::min(a.X, b.X), 0);
  const long long right = std::min<long long>(std::max(a.X, b.X), surface.Width() - 1);
  const long long top = std::max<long long>(std::min(a.Y, b.Y), 0);
  const long long bottom = std::min<long long>(std::max(a.Y, b.Y), surface.Height() - 1);
  for (long long y = top; y <= bottom; ++y) {
    for (long long x = left; x <= right; ++x) {
      surface.Put(x, y, FillPixel(style, static_cast<int>(x), static_cast<int>(y)));
    }
  }
  surface.ForgetTextsWithin(left, top, right, bottom);
}

void DrawBar3D(Surface& surface, const Bar3D& bar, const FillStyle& style, uint8_t outline) {
  const int left = std::min(bar.A.X, bar.B.X), right = std::max(bar.A.X, bar.B.X);
  const int top = std::min(bar.A.Y, bar.B.Y), bottom = std::max(bar.A.Y, bar.B.Y);
  const long long d = bar.Depth;
  FillRectangle(surface, {left, top}, {right, bottom}, style);
  DrawRectangle(surface, {left, top}, {right, bottom}, outline);
  const Point backTop = SaturatedPoint(right + d, top - d), backBottom = SaturatedPoint(right + d, bottom - d);
  DrawLine(surface, {right, top}, backTop, outline);
  DrawLine(surface, backTop, backBottom, outline);
  DrawLine(surface, backBottom, {right, bottom}, outline);
  if (bar.Top) {
    const Point backLeft = SaturatedPoint(left + d, top - d);
    DrawLine(surface, {left, top}, backLeft, outline);
    DrawLine(surface, backLeft, backTop, outline);
  }
}

}  // namespace spw
