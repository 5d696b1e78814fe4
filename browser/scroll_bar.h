#pragma once
#include <cstdint>

namespace spw {

// Screen rows of the scroll bar in column 78: the up arrow, the track and the down arrow.
inline constexpr int kScrollColumn = 78;
inline constexpr int kScrollUpRow = 6;
inline constexpr int kScrollTrackFirst = 7;
inline constexpr int kScrollTrackLast = 21;
inline constexpr int kScrollDownRow = 22;

// The track row that shows the thumb for the highlighted position (64-bit arithmetic).
int ScrollThumbRow(int64_t topIndex, int64_t cursorRow, int64_t recordCount);

// The first list record a click on a track row shows: 0 for the first row, else
// (row - 6) x count / 17, truncated.
int64_t ScrollTopForRow(int row, int64_t recordCount);

}  // namespace spw
