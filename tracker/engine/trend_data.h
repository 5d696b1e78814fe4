#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace spw {

class Clock;
class DriveSystem;

inline constexpr int kTrendSummaries = 10;  // the current set and generations 1 to 9
inline constexpr int64_t kTrendBaseY = 420;
inline constexpr int64_t kTrendHeight = 310;  // 110 is the highest point
inline constexpr int64_t kTrendMinimum = 100;
inline constexpr const char* kEmptyLabel = "       ";  // seven spaces

// The values of one summary as the trend graph reads them.
struct TrendSummary {
  bool Present = false;
  int64_t Added = 0, Deleted = 0, Grown = 0, Shrunk = 0, SpaceInUse = 0;
  std::string DateLabel = kEmptyLabel;  // "MM/DD" padded to 8
  std::string TimeLabel = kEmptyLabel;  // "HH:MM" padded to 8
};

// Index 0 the current summary, i the summary of generation i.
using TrendSummaries = std::array<TrendSummary, kTrendSummaries>;

// The data the trend graph draws: positions 1 to 10 in chronological order (position 1
// the oldest summary present, the last filled one the current); unfilled positions are 0
// or seven spaces. Index 0 is not used.
struct TrendData {
  int64_t TrendMax = kTrendMinimum;
  std::array<int64_t, kTrendSummaries + 1> TopY{}, AddedY{}, GrowthY{};
  std::array<std::string, kTrendSummaries + 1> DateLabels, TimeLabels;
  int Count = 0;  // filled positions
};

// Reads \SPWK\SPWX.SUM and "\SPWK\SPWX<i>.sum" for i = 1 to 9 (names found whatever their
// case). A text a file lacks keeps the previous file's.
TrendSummaries ReadTrendSummaries(const DriveSystem& drives, const Clock& clock, char drive);
// Scales the summaries against TrendMax and packs them; pure.
TrendData ComputeTrendData(const TrendSummaries& summaries);

}  // namespace spw
