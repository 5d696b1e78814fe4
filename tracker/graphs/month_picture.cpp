#include "tracker/graphs/month_picture.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/number_text.h"
#include "platform/graphics/graphics.h"
#include "tracker/engine/month_statistics.h"
#include "tracker/graphs/graph_colors.h"
#include "tracker/graphs/month_view.h"

namespace spw {
namespace {

constexpr int kGraphHeight = 188;
constexpr int kCountsBase = 200, kSizesBase = 430;
constexpr int kFirstLettersOnly = 20;  // pitches below it show the month's first letter
constexpr int kOlderMarkFrom = 235;    // ">>>" when the view reaches this index

struct Button {
  int X1, Y1, X2, Y2;
  const char* Text;
  int TextX, TextY;
};
constexpr Button kButtons[] = {
    {400, 1, 440, 8, " Up", 404, 1},     {450, 1, 490, 8, "Down", 454, 1}, {500, 1, 540, 8, "Left", 504, 1},
    {550, 1, 590, 8, "Rght", 554, 1},    {600, 1, 635, 8, "Esc", 607, 1},  {580, 225, 635, 233, "F1=Help", 580, 225},
};

int64_t ValueAt(const std::array<int64_t, kMonthSlots + 1>& values, int k) {
  return k >= 1 && k <= kMonthSlots ? values[static_cast<size_t>(k)] : 0;
}

int64_t LargestInView(const std::array<int64_t, kMonthSlots + 1>& values, const MonthView& v) {
  int64_t largest = 0;
  for (int b = 0; b <= v.BarsAcross; ++b) largest = std::max(largest, ValueAt(values, v.StartMonth + b));
  return largest == 0 ? 1 : largest;
}

// One graph's bars in green, standing on the base row, with a white tick under each.
void DrawBars(Graphics& g, const std::array<int64_t, kMonthSlots + 1>& values, const MonthView& v, int base) {
  const int64_t largest = LargestInView(values, v);
  for (int b = 0; b <= v.BarsAcross; ++b) {
    const double share = static_cast<double>(ValueAt(values, v.StartMonth + b)) / static_cast<double>(largest);
    const int height = static_cast<int>(std::lround(share * kGraphHeight));
    const int x = b * v.BarPitch + 5;
    g.SetFill(kSolidFill, kGraphGreen);
    g.FillBar(x, base - height, x + v.BarWidth, base);
    const int tick = b * v.BarPitch + 4 + v.BarPitch / 2;
    g.SetDrawColor(kGraphWhite);
    g.DrawLine(tick, base + 3, tick, base - 3);
  }
}

void DrawButtons(Graphics& g) {
  g.SetFill(kSolidFill, kGraphRed);
  for (const Button& b : kButtons) g.FillBar(b.X1, b.Y1, b.X2, b.Y2);
  g.SetDrawColor(kGraphYellow);
  for (const Button& b : kButtons) g.DrawText(b.TextX, b.TextY, b.Text);
}

std::string Grouped(int64_t value) { return FormatThousands(std::to_string(value)); }

// The month names under both graphs and the year under each earlier December; returns the
// label columns and the column of the first year label (-1 without one).
std::vector<int> DrawMonthLabels(Graphics& g, const MonthView& v, MonthYear current, int& firstYearX) {
  std::vector<int> labels;
  bool yellow = true;
  firstYearX = -1;
  for (int b = 0; b <= v.BarsAcross; ++b) {
    const MonthYear m = MonthsBefore(current, v.StartMonth + b - 1);
    const std::string name = kMonthNames[m.Month - 1];
    const bool letter = v.BarPitch < kFirstLettersOnly;
    const int x = b * v.BarPitch + v.BarPitch / 2 - (letter ? 0 : 9);
    if (m.Month == 12 && m.Year < current.Year) {
      g.SetDrawColor(yellow ? kGraphYellow : kGraphWhite);
      yellow = !yellow;
      g.DrawText(x, 460, std::to_string(m.Year));
      if (firstYearX < 0) firstYearX = x;
    }
    const std::string text = letter ? name.substr(0, 1) : name;
    g.DrawText(x, 440, text);
    g.DrawText(x, 210, text);
    labels.push_back(x);
  }
  return labels;
}

}  // namespace

std::vector<int> DrawMonthGraphs(Graphics& g, const MonthStatistics& stats, MonthView& v, MonthYear current) {
  g.ClearGraphics();
  v.BarsAcross = BarsAcrossFor(v);
  g.SetDrawColor(kGraphWhite);
  g.DrawRect(2, 11, 638, 220);
  g.DrawRect(2, 241, 638, 450);
  DrawBars(g, stats.MonthCounts, v, kCountsBase);
  DrawButtons(g);
  g.SetDrawColor(kGraphWhite);
  g.DrawText(15, 1, Grouped(LargestInView(stats.MonthCounts, v)) + " files");
  g.DrawText(225, 1, "File Counts by Month");
  DrawBars(g, stats.MonthSizes, v, kSizesBase);
  int firstYearX = -1;
  std::vector<int> labels = DrawMonthLabels(g, v, current, firstYearX);
  if (v.StartMonth + v.BarsAcross >= kOlderMarkFrom && stats.OlderSeen) {
    g.SetFill(kSolidFill, kGraphBlack);
    g.FillBar(590, 460, 630, 470);
    g.DrawText(610, 460, ">>>");
  }
  g.SetDrawColor(kGraphWhite);
  g.DrawText(15, 230, Grouped(LargestInView(stats.MonthSizes, v)) + " bytes");
  g.DrawText(225, 230, "File Sizes by Month");
  if (v.StartMonth == 1 && stats.FutureSeen)
    g.DrawText(1, 460, "<<<");
  else if (firstYearX > 60)
    g.DrawText(1, 460, std::to_string(MonthsBefore(current, v.StartMonth - 1).Year));
  return labels;
}

}  // namespace spw
