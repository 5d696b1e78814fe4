#pragma once

namespace spw {

class RandomSource;

// A report window opens 43 columns by 21 rows with its top left corner at a random
// desktop position: column 0-13, row 0-3.
inline constexpr int kReportWindowWidth = 43;
inline constexpr int kReportWindowHeight = 21;
inline constexpr int kReportWindowColumns = 14;
inline constexpr int kReportWindowRows = 4;

struct ReportWindowOrigin {
  int Column = 0;
  int Row = 0;
};

// The column is drawn first, then the row.
ReportWindowOrigin RandomReportOrigin(RandomSource& random);

// The number the next report window gets: 0 when the program starts, back to 1 when a
// report set opens, one up after every window.
class ReportWindowNumbers {
 public:
  int Take() { return next_++; }
  void Restart() { next_ = 1; }

 private:
  int next_ = 0;
};

}  // namespace spw
