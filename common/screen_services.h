#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "common/screen_frame.h"

namespace spw {

class Console;

inline constexpr int kScreenBufferBytes = 4000;

void WriteHighlighted(Console& con, const ServiceColors& colors, int col, int row, const std::string& text);
void SaveScreen(const Console& con, std::vector<uint8_t>& buffer);
void RestoreScreen(Console& con, const std::vector<uint8_t>& buffer);
void Beep(Console& con, int hz, int ms);
void BlockCursor(Console& con);
void LineCursor(Console& con);
void CursorOff(Console& con);

}  // namespace spw
