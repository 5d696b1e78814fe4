#pragma once
#include <string>

namespace spw {

class Console;
class TextScreen;

// The two colour pairs of the screen services, chosen once at start by the display kind:
// colour: normal 11 on 1, highlight 1 on 7; monochrome: normal 7 on 0, highlight 0 on 7.
struct ServiceColors {
  int NormalFg = 11, NormalBg = 1;
  int HighFg = 1, HighBg = 7;
};
ServiceColors ServiceColorsFor(bool monochrome);

// Writes text padded and cut to 79 characters at column 1 of row 25 in the highlight
// pair, then sets the normal pair again. Column 80 stays untouched.
void BottomLine(TextScreen& screen, const ServiceColors& colors, const std::string& text);
// Frames through the current window in the current colours; the inside is untouched.
void SingleBox(TextScreen& screen, int x1, int y1, int x2, int y2);
void DoubleBox(TextScreen& screen, int x1, int y1, int x2, int y2);

}  // namespace spw
