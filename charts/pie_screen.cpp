#include "charts/pie_screen.h"

#include "charts/chart_texts.h"
#include "charts/pie_layout.h"
#include "platform/graphics/fill_style.h"
#include "platform/graphics/graphics.h"

namespace spw {
namespace {

constexpr int kTitleColor = 2, kTextColor = 15, kExitColor = 5, kAllOtherColor = 14;
constexpr int kFirstSliceColor = 15, kDottedSliceColor = 10;
constexpr int kProgramTitleX = 240, kTitleX = 465, kTitleY = 15, kExitX = 465;
constexpr int kMarkerX = 470, kLegendLabelX = 485, kLegendRowPitch = 15, kLegendTop = 20;
constexpr char kFullBlock = '\xDB', kMediumShade = '\xB1', kRightArrow = '\x1A', kShownBlank = '\0';
constexpr size_t kLegendWidth = 18;
constexpr int kDottedSlice = kMaxSlices;

void DrawBox(Graphics& g, const ChartBox& box) {
  const Point a = box.TopLeft, b = box.BottomRight;
  g.MovePen(a.X, a.Y);
  g.LineToPoint(b.X, a.Y);
  g.LineToPoint(b.X, b.Y);
  g.LineToPoint(a.X, b.Y);
  g.LineToPoint(a.X, a.Y);
}

// Slice i (from 1): white, then colours 1 to 14, the 16th green.
int SliceColor(int i) {
  if (i == 1) return kFirstSliceColor;
  return i == kDottedSlice ? kDottedSliceColor : i - 1;
}

void DrawTexts(Graphics& g, const PieScreen& pie) {
  g.SetDrawColor(kTitleColor);
  g.DrawText(kProgramTitleX, kTitleY, kChartProgramTitle);
  g.SetDrawColor(kTextColor);
  g.DrawText(kTitleX, kTitleY, pie.Title);
  g.SetDrawColor(kExitColor);
  g.DrawText(kExitX, pie.Geometry.ExitLineY, kPieExitLine);
}

void DrawLegend(Graphics& g, const PieScreen& pie) {
  for (size_t k = 0; k < pie.Slices.size(); ++k) {
    const Slice& slice = pie.Slices[k];
    if (LeftOut(slice, pie.Mode)) continue;
    const int i = static_cast<int>(k) + 1, y = kLegendRowPitch * i + kLegendTop;
    g.SetDrawColor(SliceColor(i));
    g.DrawText(kMarkerX, y, std::string(1, i == kDottedSlice ? kMediumShade : kFullBlock));
    g.SetDrawColor(slice.Label.find(kAllOtherLabel) != std::string::npos ? kAllOtherColor : kTextColor);
    g.DrawText(kLegendLabelX, y, LegendText(slice.Label));
    g.SetDrawColor(kTextColor);
  }
}

void DrawSlices(Graphics& g, const PieScreen& pie) {
  const std::vector<SliceLayout> layouts = LayOutSlices(pie.Slices, pie.Geometry, pie.Mode);
  for (size_t k = 0; k < layouts.size(); ++k) {
    const int i = static_cast<int>(k) + 1;
    const SliceLayout& at = layouts[k];
    g.SetFill(i == kDottedSlice ? kCloseDotFill : kSolidFill, SliceColor(i));
    if (at.Drawn) g.DrawPieSlice(at.Centre.X, at.Centre.Y, at.Start, at.End, pie.Geometry.Radius);
    if (at.Labelled) g.DrawText(at.LabelAt.X, at.LabelAt.Y, at.Label);
  }
}

}  // namespace

std::string LegendText(const std::string& label) {
  if (label.size() > kLegendWidth) return label.substr(0, kLegendWidth - 1) + kRightArrow;
  if (label.size() < kLegendWidth) return label + kShownBlank;
  return label;
}

void DrawPieScreen(Graphics& g, const PieScreen& pie) {
  DrawTexts(g, pie);
  g.SetDrawColor(kTextColor);
  DrawBox(g, kLegendBox);
  DrawBox(g, pie.Geometry.PieBox);
  DrawBox(g, pie.Geometry.Frame);
  DrawLegend(g, pie);
  DrawSlices(g, pie);
}

}  // namespace spw
