#pragma once
#include <cstdint>

namespace spw {

// The fill patterns 0-11 of the classic set: 0 empty (all background), 1 solid, 2 lines,
// 3 light slashes, 4 slashes, 5 backslashes, 6 light backslashes, 7 hatch, 8 cross-hatch,
// 9 interleave, 10 wide dots, 11 close dots.
inline constexpr int kEmptyFill = 0, kSolidFill = 1, kCloseDotFill = 11;
inline constexpr int kFillPatternCount = 12;

struct FillStyle {
  int Pattern = kSolidFill;
  int Color = 15;
};

// The value a fill puts at (x, y): the fill colour where the pattern's bit is set, the
// background (index 0) where it is clear. Patterns repeat every 8 pixels from the screen's
// origin.
uint8_t FillPixel(const FillStyle& style, int x, int y);

}  // namespace spw
