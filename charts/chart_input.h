#pragma once
#include <cstdint>
#include <initializer_list>

#include "platform/graphics/lines.h"

namespace spw {

class Console;
class Graphics;

// PC scan codes the chart screens answer.
inline constexpr uint8_t kScanEsc = 1, kScanEnter = 28, kScanF3 = 61, kScanF4 = 62, kScanUp = 72, kScanLeft = 75,
                         kScanRight = 77, kScanDown = 80, kScanCtrlLeft = 115, kScanCtrlRight = 116;

// What ended a chart's wait: a key it answers, or a button's release at a pixel of the
// graphics screen.
struct ChartInput {
  enum class Kind { Key, Release } Type = Kind::Key;
  uint8_t Scan = 0;
  Point At;
};

// Shows the graphics screen, then waits for a key with one of the scan codes (other keys are
// read and ignored) or a release of the left or the right button, mapped to the screen's
// pixels: the left one's, else the right one's; both counters are cleared then. Both
// buttons' release counters are cleared before the wait.
ChartInput WaitForChartInput(Console& con, Graphics& graphics, std::initializer_list<uint8_t> scans);

// Reads and drops a key when one is waiting.
void DropWaitingKey(Console& con);

}  // namespace spw
