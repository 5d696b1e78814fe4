#include "common/screen_services.h"

#include "platform/console/console.h"

namespace spw {

void WriteHighlighted(Console& con, const ServiceColors& colors, int col, int row, const std::string& text) {
  con.Screen().GotoCell(col, row);
  con.Screen().SetForeground(colors.HighFg);
  con.Screen().SetBackground(colors.HighBg);
  con.Screen().Write(text);
  con.Screen().SetForeground(colors.NormalFg);
  con.Screen().SetBackground(colors.NormalBg);
}

// A terminal shows no snow, so the whole screen is copied in one move.
void SaveScreen(const Console& con, std::vector<uint8_t>& buffer) {
  con.Screen().SaveRegion(1, 1, con.Screen().Columns(), kScreenRows, buffer);
}

void RestoreScreen(Console& con, const std::vector<uint8_t>& buffer) {
  con.Screen().RestoreRegion(1, 1, con.Screen().Columns(), kScreenRows, buffer);
}

void Beep(Console& con, int hz, int ms) {
  con.Tone(hz);
  con.Pause(ms);
  con.ToneOff();
}

void BlockCursor(Console& con) { con.Screen().SetCursorShape(CursorShape::Block); }
void LineCursor(Console& con) { con.Screen().SetCursorShape(CursorShape::Underline); }
void CursorOff(Console& con) { con.Screen().HideCursor(); }

}  // namespace spw
