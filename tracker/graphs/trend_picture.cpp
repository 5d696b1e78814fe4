#include "tracker/graphs/trend_picture.h"

#include <cmath>
#include <string>

#include "common/number_text.h"
#include "platform/graphics/graphics.h"
#include "tracker/engine/trend_data.h"
#include "tracker/graphs/graph_colors.h"
#include "tracker/graphs/graph_texts.h"

namespace spw {
namespace {

constexpr int kBase = 420;
constexpr int kDepth = 15;
constexpr int kFloorBackRow = 405;
constexpr int kScaleSteps = 10;
constexpr int kMinLabelWidth = 3;
constexpr int kTitleSize = 2;
constexpr int kBuiltInFont = 0;
constexpr int64_t kThousand = 1000, kMillion = 1000000;
constexpr char kBoxLine = '\xC4';

int BarLeft(int j) { return 60 * j - 20; }
int BarRight(int j) { return 60 * j + 10; }

// A side face's fill starts dx pixels right of the bar's front edge, one row below the
// face's upper edge there: the surface's depth edges rise a pixel for every pixel to the
// right, so a seed lower down would lie outside a thin face and flood the whole graph.
int SideSeedRow(int partTop, int dx) { return partTop - dx + 1; }

// The pixel rows are read as 16-bit values.
int Row(int64_t y) { return static_cast<int16_t>(y); }

void SolidFill(Graphics& g, int color) { g.SetFill(kSolidFill, color); }

void DrawLegend(Graphics& g) {
  SolidFill(g, kGraphBlue);
  g.FillBar(55, 10, 65, 20);
  SolidFill(g, kGraphGreen);
  g.FillBar(55, 30, 65, 40);
  SolidFill(g, kGraphDarkGrey);
  g.FillBar(55, 50, 65, 60);
  g.SetDrawColor(kGraphWhite);
  g.DrawText(75, 10, kLegendAdditions);
  g.DrawText(75, 30, kLegendGrowth);
  g.DrawText(75, 50, kLegendPrevious);
  g.DrawText(75, 60, kLegendShrinkage);
  g.DrawRect(50, 5, 255, 75);
}

void DrawFrame(Graphics& g, const TrendData& d) {
  g.SetDrawColor(kGraphWhite);
  g.DrawLine(30, 422, 30, 100);
  g.DrawLine(50, Row(d.TopY[1]) - 7, 50, 85);
  g.DrawLine(30, 100, 50, 85);
  g.DrawLine(50, 85, 639, 85);
  g.DrawLine(639, 85, 639, 405);
}

void DrawScale(Graphics& g, int64_t trendMax) {
  g.SetDrawColor(kGraphWhite);
  g.DrawText(0, 80, TrendUnitFor(trendMax).Text);
  g.DrawText(0, 86, std::string(3, kBoxLine));
  g.SetDrawColor(kGraphYellow);
  for (int j = 1; j <= kScaleSteps + 1; ++j) {
    g.DrawText(0, 31 * j + 70, TrendScaleLabel(trendMax, kScaleSteps + 1 - j));
    g.DrawLine(27, 31 * j + 74, 33, 31 * j + 74);
  }
}

void DrawTitle(Graphics& g) {
  g.SetDrawColor(kGraphWhite);
  g.SetTextFont(kBuiltInFont, 0, kTitleSize);
  g.DrawText(260, 10, kTrendTitle);
  g.SetTextFont(kBuiltInFont, 0, 1);
}

// The lower parts of a later bar: green growth above the dark grey rest of the previous space.
void DrawLowerParts(Graphics& g, int j, int growthTop, int addedTop) {
  SolidFill(g, kGraphGreen);
  g.DrawBar3D(BarLeft(j), addedTop, BarRight(j), growthTop, kDepth, BarTop::Open);
  if (growthTop - addedTop > 3) g.FloodArea(BarRight(j) + 4, SideSeedRow(addedTop, 4), kGraphWhite);
  SolidFill(g, kGraphDarkGrey);
  g.DrawBar3D(BarLeft(j), growthTop, BarRight(j), kBase, kDepth, BarTop::Open);
  if (kBase - growthTop > 4) g.FloodArea(BarRight(j) + 4, SideSeedRow(growthTop, 4), kGraphWhite);
}

void DrawBar(Graphics& g, const TrendData& d, int j) {
  const int a = Row(d.GrowthY[static_cast<size_t>(j)]);
  const int b = j == 1 ? kBase : Row(d.AddedY[static_cast<size_t>(j)]);
  const int c = Row(d.TopY[static_cast<size_t>(j)]);
  const int left = BarLeft(j), right = BarRight(j);
  g.SetDrawColor(kGraphYellow);
  g.DrawText(left, 425, d.DateLabels[static_cast<size_t>(j)]);
  g.DrawText(left, 435, d.TimeLabels[static_cast<size_t>(j)]);
  g.SetDrawColor(kGraphWhite);
  if (kBase - c > 4 && c > 0)
    g.DrawLine(right + 15, kFloorBackRow, right + 30, kFloorBackRow);
  else
    g.DrawLine(left, kFloorBackRow, right + 30, kFloorBackRow);
  if (j == 1) {
    SolidFill(g, kGraphBlack);
    g.FillBar(34, 400, 49, 410);
  }
  SolidFill(g, j > 1 ? kGraphBlue : kGraphDarkGrey);
  if (c > 0) {
    g.DrawBar3D(left, c, right, b, kDepth, BarTop::Drawn);
    if (b - c > 4) g.FloodArea(right + 2, SideSeedRow(c, 2), kGraphWhite);
    g.FloodArea(left + 4, c - 1, kGraphWhite);
  }
  if (c > 0 && j > 1) DrawLowerParts(g, j, a, b);
}

}  // namespace

TrendUnit TrendUnitFor(int64_t trendMax) {
  TrendUnit unit;
  if (trendMax > kThousand) unit = {kThousand, "(K)"};
  if (trendMax > kMillion) unit = {kMillion, "(M)"};
  return unit;
}

std::string TrendScaleLabel(int64_t trendMax, int k) {
  const double step = static_cast<double>(trendMax) / static_cast<double>(kScaleSteps * TrendUnitFor(trendMax).Divisor);
  std::string text = FormatThousands(std::to_string(std::llround(k * step)));
  if (text.size() < kMinLabelWidth) text.insert(0, kMinLabelWidth - text.size(), ' ');
  return text;
}

void DrawTrendPicture(Graphics& g, const TrendData& d) {
  DrawLegend(g);
  DrawFrame(g, d);
  DrawScale(g, d.TrendMax);
  DrawTitle(g);
  for (int j = 1; j <= kTrendSummaries; ++j) DrawBar(g, d, j);
  g.SetDrawColor(kGraphWhite);
  g.DrawLine(30, 422, 620, 422);
  g.DrawLine(620, 422, 639, 405);
}

}  // namespace spw
