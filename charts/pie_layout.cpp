#include "charts/pie_layout.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace spw {
namespace {

constexpr double kWholeShare = 100.0;
constexpr double kHalfShare = 50.0;
constexpr double kLabelledAbove = 1.0;
constexpr int kLastDegree = 359, kFullCircle = 360;
constexpr int kPullOut = 5;                     // the first slice's offset
constexpr int kPullRight = 3, kPullUp = 2;      // per unit of offset
constexpr int kLabelDistance = 40;              // beyond the radius
constexpr int kLabelLift = 5;
constexpr double kLabelShiftX = 30, kLabelShiftY = 20;

int RoundHalfAway(double v) { return static_cast<int>(std::round(v)); }

}  // namespace

std::string ShareText(double share) {
  char text[64];
  std::snprintf(text, sizeof text, "%.1f%%", share);
  return text;
}

bool LeftOut(const Slice& slice, ChartMode mode) { return mode == ChartMode::FirstLevel && slice.Share <= 0; }

std::vector<SliceLayout> LayOutSlices(const std::vector<Slice>& slices, const PieGeometry& geometry, ChartMode mode) {
  std::vector<SliceLayout> layouts(slices.size());
  int start = 0;
  for (size_t k = 0; k < slices.size(); ++k) {
    const Slice& slice = slices[k];
    if (LeftOut(slice, mode)) continue;
    SliceLayout& out = layouts[k];
    const int offset = k == 0 && slice.Share < kHalfShare ? kPullOut : 0;
    out.Centre = {geometry.Centre.X + kPullRight * offset, geometry.Centre.Y - kPullUp * offset};
    const int sweep = RoundHalfAway(slice.Share / kWholeShare * kFullCircle);
    int end = start + sweep;
    if (end > kLastDegree) end = kLastDegree;
    if (start > kLastDegree) start = kLastDegree;
    if (k + 1 == slices.size()) end = kFullCircle;
    if (end < start) end = start;
    out.Drawn = end > start;
    out.Start = start;
    out.End = end;
    if (slice.Share > kLabelledAbove) {
      const double theta = (start + sweep / 2) * std::numbers::pi / 180.0;
      const double c = std::cos(theta), s = std::sin(theta);
      const int dx = c > 0 ? RoundHalfAway(kLabelShiftX * c) : 0;
      const int dy = RoundHalfAway(kLabelShiftY * s);
      const int reach = geometry.Radius + kLabelDistance;
      out.Labelled = true;
      out.LabelAt = {out.Centre.X + RoundHalfAway(c * reach) - dx,
                     geometry.Centre.Y - kLabelLift - kPullUp * offset - RoundHalfAway(s * reach) + dy};
      out.Label = ShareText(slice.Share);
    }
    start += sweep;
  }
  return layouts;
}

}  // namespace spw
