#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "textui/screen_frame.h"

namespace spw {

class Console;
class TextScreen;

inline constexpr int kScreenBufferCells = 2000;  // 80 x 25 cells
inline constexpr int kScreenRows = 25;

// Moves to (col, row) of the current window, writes in the highlight pair, then leaves
// the normal pair set.
void WriteHighlighted(TextScreen& screen, const ServiceColors& colors, int col, int row, const std::string& text);
// Tone on, wait, tone off.
void Beep(Console& con, int hz, int ms);
// Cursor shapes: the whole cell, a two-line underline, hidden.
void BlockCursor(TextScreen& screen);
void LineCursor(TextScreen& screen);
void CursorOff(TextScreen& screen);

}  // namespace spw
