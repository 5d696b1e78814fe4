#include "platform/console/row_fold.h"

#include <algorithm>
#include <cstdint>
#include <map>

namespace spw {
namespace {

// How many cells of the row are its most common (character, attribute).
int PatternCells(const ScreenFrame& frame, int row) {
  std::map<uint64_t, int> counts;
  int most = 0;
  const Cell* cells = frame.Cells + static_cast<size_t>((row - 1) * frame.Columns);
  for (int c = 0; c < frame.Columns; ++c) {
    int& n = counts[static_cast<uint64_t>(cells[c].Ch) << 8 | cells[c].Attr];
    most = std::max(most, ++n);
  }
  return most;
}

}  // namespace

int RowToLeaveOut(const ScreenFrame& frame, int previous) {
  if (frame.Cells == nullptr || frame.Rows < 2) return 0;
  const auto patternOnly = [&frame](int row) {
    return row >= 1 && row <= frame.Rows && PatternCells(frame, row) == frame.Columns;
  };
  if (patternOnly(frame.FoldRow)) return frame.FoldRow;
  if (patternOnly(previous)) return previous;
  int best = 1, bestCells = -1;
  for (int row = 1; row <= frame.Rows; ++row) {
    const int cells = PatternCells(frame, row);
    if (cells > bestCells) {
      best = row;
      bestCells = cells;
    }
  }
  return best;
}

}  // namespace spw
