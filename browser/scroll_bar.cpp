#include "browser/scroll_bar.h"

#include "browser/view_state.h"

namespace spw {

int ScrollThumbRow(int64_t topIndex, int64_t cursorRow, int64_t recordCount) {
  int64_t p = recordCount > 0 ? (topIndex + cursorRow) * 100 / recordCount : 0;
  for (int r = kScrollTrackFirst; r <= kScrollTrackLast; ++r) {
    int64_t f = ((r - 5) * 100) / kListRows - 1;
    if (p <= f) return r;
  }
  return kScrollTrackLast;
}

int64_t ScrollTopForRow(int row, int64_t recordCount) {
  if (row <= kScrollTrackFirst) return 0;
  return (row - kScrollUpRow) * recordCount / kListRows;
}

}  // namespace spw
