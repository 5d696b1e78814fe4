#include "charts/bar_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "charts/chart_records.h"
#include "charts/chart_texts.h"
#include "charts/slices.h"
#include "platform/graphics/fill_style.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/text_painter.h"

namespace spw {
namespace {

constexpr int kScreenRight = 640, kScreenBottom = 480;
constexpr int kTitleColor = 2, kTextColor = 15, kBlack = 0;
constexpr int kProgramTitleX = 240, kProgramTitleY = 451;
constexpr int kMenuFields = 8, kMenuPitch = 80, kMenuWidth = 70, kMenuBottom = 12, kMenuTextInset = 2;
constexpr int kMenuColor = 4, kMenuTextColor = 14;
constexpr const char* kMenuTexts[kMenuFields] = {"F3=+BARS",  "F4=-BARS",  "\x1B= Left",     "\x1A= Rght",
                                                 "Ctrl+Left", "Ctrl+Rght", "   \x1E \x1F", "  Exit"};
constexpr int kChartTitleX = 625, kChartTitleY = 1;
constexpr size_t kChartTitlePadding = 8;
constexpr int kGraphBelow = 25, kFrameBelow = 5, kGraphAbove = 5;
constexpr int kLabelBelow = 10, kLabelPitch = 8;
constexpr int kScaleX = 1;
constexpr int64_t kMillion = 1'000'000, kThousand = 1'000;
constexpr int kColorCycle = 16;

void DrawMenuStrip(Graphics& g) {
  for (int k = 0; k < kMenuFields; ++k) {
    g.SetFill(kSolidFill, kMenuColor);
    g.FillBar(kMenuPitch * k, 0, kMenuPitch * k + kMenuWidth, kMenuBottom);
    g.SetDrawColor(kMenuTextColor);
    g.DrawText(kMenuPitch * k + kMenuTextInset, kMenuTextInset, kMenuTexts[k]);
  }
}

void DrawChartTitle(Graphics& g, const std::string& title) {
  g.SetDrawColor(kTextColor);
  g.SetTextFont(kSmallFont, kVertical, 1);
  g.DrawText(kChartTitleX, kChartTitleY, title + std::string(kChartTitlePadding, ' '));
  g.SetTextFont(kSmallFont, kHorizontal, 1);
}

void DrawFrame(Graphics& g, const BarLayoutGeometry& lay, int right) {
  g.SetFill(kSolidFill, kBlack);
  g.FillBar(kGraphLeft, lay.Baseline + kGraphBelow, right, lay.Baseline - lay.Height - kGraphAbove);
  g.DrawRect(kGraphLeft, lay.Baseline + kFrameBelow, right, lay.Baseline - lay.Height - kGraphAbove);
  g.DrawLine(kGraphLeft, lay.Baseline - lay.Height / 2, right, lay.Baseline - lay.Height / 2);
  g.DrawLine(kGraphLeft, lay.Baseline - lay.Height / 4, right, lay.Baseline - lay.Height / 4);
}

int64_t LargestInView(const ChartTable& table, int64_t first, int64_t last) {
  int64_t largest = 0;
  for (int64_t i = first; i < last; ++i) largest = std::max(largest, table.Entries[static_cast<size_t>(i)].Size);
  return largest;
}

void DrawBarLabel(Graphics& g, const std::string& label, int x, int baseline) {
  for (size_t j = 1; j <= label.size(); ++j)
    g.DrawText(x, baseline + kLabelBelow + kLabelPitch * static_cast<int>(j), std::string(1, label[j - 1]));
}

void DrawBars(Graphics& g, const ChartTable& table, ChartRecords& records, const BarView& view, int64_t largest) {
  const BarLayoutGeometry lay = GeometryOf(view.Layout);
  const BarMetrics m = MetricsOf(view.Bars);
  const int64_t last = std::min(view.First + view.Bars, table.ChartCount());
  int color = 1;
  for (int64_t i = view.First; i < last; ++i) {
    const ChartEntry& entry = table.Entries[static_cast<size_t>(i)];
    const int h = largest > 0 ? static_cast<int>(std::round(static_cast<double>(entry.Size) / largest * lay.Height)) : 0;
    const int slot = static_cast<int>(i - view.First) * m.Pitch;
    const int x = slot + kGraphLeft + 1;
    if (largest > 0) {
      g.SetFill(kSolidFill, color);
      g.FillBar(x, lay.Baseline - h, x + m.Width, lay.Baseline);
    }
    g.SetDrawColor(color);
    DrawBarLabel(g, records.Name(entry.Record).substr(0, kSliceLabelLength), kGraphLeft + slot + m.LabelOffset,
                 lay.Baseline);
    ++color;
    if (color % kColorCycle == 0) ++color;
  }
}

void DrawScale(Graphics& g, const BarLayoutGeometry& lay, int64_t largest) {
  const BarScale scale = ScaleOf(largest);
  g.SetDrawColor(kTextColor);
  g.DrawText(kScaleX, lay.Baseline - lay.Height, ScaleText(scale.Value, scale.Unit));
  g.DrawText(kScaleX, lay.Baseline - lay.Height / 2, ScaleText(scale.Value / 2, scale.Unit));
  g.DrawText(kScaleX, lay.Baseline - lay.Height / 4, ScaleText(scale.Value / 4, scale.Unit));
}

}  // namespace

std::string ScaleText(double value, const char* unit) {
  char text[64];
  std::snprintf(text, sizeof text, "%4.2f %s", value, unit);
  return text;
}

BarScale ScaleOf(int64_t largest) {
  if (largest > kMillion) return {static_cast<double>(largest) / kMillion, "M"};
  if (largest > kThousand) return {static_cast<double>(largest) / kThousand, "K"};
  return {static_cast<double>(largest), "B"};
}

void DrawBarScreen(Graphics& g, const std::string& title, const ChartTable& table, ChartRecords& records,
                   const BarView& view) {
  g.SetFill(kSolidFill, kBlack);
  g.FillBar(0, 0, kScreenRight, kScreenBottom);
  g.SetDrawColor(kTitleColor);
  g.DrawText(kProgramTitleX, kProgramTitleY, kChartProgramTitle);
  g.SetDrawColor(kTextColor);
  DrawMenuStrip(g);
  DrawChartTitle(g, title);
  const BarLayoutGeometry lay = GeometryOf(view.Layout);
  const int right = kGraphLeft + static_cast<int>(view.Bars) * MetricsOf(view.Bars).Pitch;
  DrawFrame(g, lay, right);
  const int64_t largest = LargestInView(table, view.First, std::min(view.First + view.Bars, table.ChartCount()));
  DrawBars(g, table, records, view, largest);
  DrawScale(g, lay, largest);
}

}  // namespace spw
