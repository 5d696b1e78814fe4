#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "tracker/engine/month_calendar.h"

namespace spw {

class Clock;
class DriveSystem;
class SnapshotReader;

inline constexpr int kMonthSlots = 250;  // the current month and the 249 before it

// Files and bytes per month index (1 to 250; index 0 unused) of a snapshot's files.
struct MonthStatistics {
  std::array<int64_t, kMonthSlots + 1> MonthCounts{}, MonthSizes{};
  bool FutureSeen = false;  // a file dated after the current month
  bool OlderSeen = false;   // a file older than the 250 months
};

// What the statistics pass reports while it reads.
class MonthStatisticsProgress {
 public:
  virtual ~MonthStatisticsProgress() = default;
  // Before record n (a multiple of 50) of total is read.
  virtual void Reached(int64_t n, int64_t total) = 0;
  // A month or year column pair that is not a number ("month" or "year"), with the position
  // of its first character that is not a digit.
  virtual void ColumnError(const char* column, int position) = 0;
};

inline constexpr int64_t kProgressEvery = 50;

// Counts the records of the snapshot (total of them) by the month of their time stamp, each
// with its exact size when the snapshot has its companion file.
MonthStatistics CountFilesByMonth(SnapshotReader& records, int64_t total, MonthYear current,
                                  MonthStatisticsProgress& progress);

// The same over a snapshot file; an I/O error ends the program with its report.
MonthStatistics ReadMonthStatistics(const DriveSystem& drives, const Clock& clock, const std::string& path,
                                    MonthYear current, MonthStatisticsProgress& progress);

}  // namespace spw
