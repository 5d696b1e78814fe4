#include "tracker/engine/trend_data.h"

#include <cmath>
#include <vector>

#include "tracker/engine/data_paths.h"
#include "tracker/engine/record_stream.h"
#include "tracker/engine/report_text.h"

namespace spw {

namespace {

constexpr size_t kLabelWidth = 8;

std::string Label(const std::string& line, size_t first, size_t last) {
  std::string s = first <= line.size() ? line.substr(first - 1, last - first + 1) : std::string();
  s.resize(kLabelWidth, ' ');
  return s;
}

bool Contains(const std::string& line, const char* what) { return line.find(what) != std::string::npos; }

int64_t ScaledY(double value, double max) {
  return kTrendBaseY - static_cast<int64_t>(std::round((value / max) * static_cast<double>(kTrendHeight)));
}

// Keeps the entries of positions 10 down to 1 that pass and stores them from position 1 up.
template <typename T, typename Keep>
void Pack(std::array<T, kTrendSummaries + 1>& a, const T& empty, Keep keep) {
  std::array<T, kTrendSummaries + 1> packed;
  packed.fill(empty);
  int k = 1;
  for (int p = kTrendSummaries; p >= 1; --p) {
    if (keep(a[p])) packed[k++] = a[p];
  }
  a = packed;
}

}  // namespace

TrendSummaries ReadTrendSummaries(const DriveSystem& drives, const Clock& clock, char drive) {
  TrendSummaries out;
  std::string added, deleted, grown, shrunk, space;
  for (int i = 0; i < kTrendSummaries; ++i) {
    const std::string name = i == 0 ? std::string("SPWX.SUM") : "SPWX" + std::to_string(i) + ".sum";
    std::vector<std::string> lines;
    if (ReadTextLines(drives, clock, DataFilePath(drive, name), lines) != 0) continue;
    TrendSummary& s = out[i];
    for (const std::string& line : lines) {
      if (Contains(line, "Summary")) {
        s.DateLabel = Label(line, 24, 28);
        s.TimeLabel = Label(line, 33, 37);
      }
      if (Contains(line, "Added")) added = SummaryValueText(line);
      if (Contains(line, "Deleted")) deleted = SummaryValueText(line);
      if (Contains(line, "Grown")) grown = SummaryValueText(line);
      if (Contains(line, "Shrunk")) shrunk = SummaryValueText(line);
      if (Contains(line, "New  Space in Use")) space = SummaryValueText(line);
    }
    s.Added = DigitsValue(added);
    s.Deleted = DigitsValue(deleted);
    s.Grown = DigitsValue(grown);
    s.Shrunk = DigitsValue(shrunk);
    s.SpaceInUse = DigitsValue(space);
    s.Present = true;
  }
  return out;
}

TrendData ComputeTrendData(const TrendSummaries& summaries) {
  TrendData d;
  d.DateLabels.fill(kEmptyLabel);
  d.TimeLabels.fill(kEmptyLabel);
  for (const TrendSummary& s : summaries) {
    if (s.SpaceInUse > d.TrendMax) d.TrendMax = s.SpaceInUse;
  }
  const double max = static_cast<double>(d.TrendMax);
  for (int i = 0; i < kTrendSummaries; ++i) {
    const TrendSummary& s = summaries[i];
    if (!s.Present) continue;
    const double sp = static_cast<double>(s.SpaceInUse), a = static_cast<double>(s.Added),
                 g = static_cast<double>(s.Grown);
    d.TopY[i + 1] = ScaledY(sp, max);
    d.AddedY[i + 1] = ScaledY(sp - a, max);
    d.GrowthY[i + 1] = ScaledY(sp - a - g, max);
    d.DateLabels[i + 1] = s.DateLabel;
    d.TimeLabels[i + 1] = s.TimeLabel;
  }
  const auto positive = [](int64_t v) { return v > 0; };
  const auto labelled = [](const std::string& t) { return !t.empty() && static_cast<uint8_t>(t[0]) > ' '; };
  Pack(d.TopY, int64_t{0}, positive);
  Pack(d.AddedY, int64_t{0}, positive);
  Pack(d.GrowthY, int64_t{0}, positive);
  Pack(d.DateLabels, std::string(kEmptyLabel), labelled);
  Pack(d.TimeLabels, std::string(kEmptyLabel), labelled);
  for (int p = 1; p <= kTrendSummaries; ++p) {
    if (d.TopY[p] > 0) d.Count = p;
  }
  return d;
}

}  // namespace spw
