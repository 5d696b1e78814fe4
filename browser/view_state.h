#pragma once
#include <cstdint>
#include <string>

namespace spw {

inline constexpr int64_t kListRows = 17;  // directories shown at a time

// The list position of the tree screen. Record numbers are 64-bit so that any tree the
// file can hold browses correctly.
struct ViewState {
  int64_t TopIndex = 0;       // record number of the first list row, 0 .. count - 17
  int64_t PrevTopIndex = -1;  // TopIndex when the current action began; -1 forces a redraw
  int64_t CursorRow = 1;      // 1 .. 17, never above the record count
  int64_t VisibleRows = 0;    // min(17, record count)
  int64_t Highlighted() const { return TopIndex + CursorRow - 1; }
};

inline int64_t VisibleRowsFor(int64_t recordCount) { return recordCount < kListRows ? recordCount : kListRows; }

// Top 0, previous top -1, cursor row 1.
inline void ResetView(ViewState& view) {
  view.TopIndex = 0;
  view.PrevTopIndex = -1;
  view.CursorRow = 1;
}

}  // namespace spw
