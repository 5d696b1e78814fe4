#pragma once
#include <string>

namespace spw {

// Whether the device attributes' reply (CSI ? Ps ; ... c) lists 4, sixel graphics.
bool RepliesSixel(const std::string& reply);

// The cell size query (CSI 16 t) and its reply CSI 6 ; height ; width t; false when the
// reply is not that.
inline constexpr const char* kCellSizeQuery = "\x1b[16t";
bool ParseCellSize(const std::string& reply, int& width, int& height);

// The mode report query for SGR pixel mouse reports (DECRQM CSI ? 1016 $ p) and whether its
// reply (CSI ? 1016 ; Ps $ y) says the terminal knows the mode (Ps 1 to 3).
inline constexpr const char* kPixelMouseModeQuery = "\x1b[?1016$p";
bool RepliesPixelMouse(const std::string& reply);

// The bytes wrapped for tmux's passthrough: DCS tmux; with every ESC doubled, then ST.
std::string TmuxPassthrough(const std::string& bytes);

}  // namespace spw
