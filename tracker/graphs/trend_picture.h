#pragma once
#include <cstdint>
#include <string>

namespace spw {

class Graphics;
struct TrendData;

// The unit of the trend graph's scale: bytes, thousands above 1,000, millions above
// 1,000,000 of the space the full bar stands for.
struct TrendUnit {
  int64_t Divisor = 1;
  const char* Text = "Bytes";
};
TrendUnit TrendUnitFor(int64_t trendMax);

// The scale label of step k (0 to 10): k tenths of the full bar in the unit, rounded to the
// nearest integer (halves away from zero), grouped, right-aligned in at least 3.
std::string TrendScaleLabel(int64_t trendMax, int k);

// Draws the whole trend graph on the open graphics: legend, frame, scale, title and the
// bars of the filled positions.
void DrawTrendPicture(Graphics& graphics, const TrendData& data);

}  // namespace spw
