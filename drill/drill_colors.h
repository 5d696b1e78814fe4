#pragma once
#include <array>

namespace spw {

// The colours of the drill-down windows: extension window text and background, file
// window text and background.
using DrillColors = std::array<int, 4>;

}  // namespace spw
