#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "textui/screen_frame.h"

namespace spw {

class Console;

inline constexpr int kScreenBufferBytes = 4000;  // 80 x 25 (character, attribute) pairs
inline constexpr int kScreenRows = 25;

// Moves to (col, row) of the current window, writes in the highlight pair, then leaves
// the normal pair set.
void WriteHighlighted(Console& con, const ServiceColors& colors, int col, int row, const std::string& text);
// Copy the whole screen into or out of the buffer, row by row.
void SaveScreen(const Console& con, std::vector<uint8_t>& buffer);
void RestoreScreen(Console& con, const std::vector<uint8_t>& buffer);
// Tone on, wait, tone off.
void Beep(Console& con, int hz, int ms);
// Cursor shapes: the whole cell, a two-line underline, hidden.
void BlockCursor(Console& con);
void LineCursor(Console& con);
void CursorOff(Console& con);

}  // namespace spw
