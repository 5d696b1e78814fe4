#pragma once

namespace spw {

// The colour numbers the graphs draw with.
inline constexpr int kGraphBlack = 0, kGraphBlue = 1, kGraphGreen = 2, kGraphRed = 4, kGraphDarkGrey = 8,
                     kGraphLightCyan = 11, kGraphYellow = 14, kGraphWhite = 15;

}  // namespace spw
