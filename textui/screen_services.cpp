#include "textui/screen_services.h"

#include "platform/console/console.h"

namespace spw {

void WriteHighlighted(Console& con, const ServiceColors& colors, int col, int row, const std::string& text) {
  con.GotoCell(col, row);
  con.SetForeground(colors.HighFg);
  con.SetBackground(colors.HighBg);
  con.Write(text);
  con.SetForeground(colors.NormalFg);
  con.SetBackground(colors.NormalBg);
}

// A terminal shows no snow, so the whole screen is copied in one move.
void SaveScreen(const Console& con, std::vector<uint8_t>& buffer) {
  con.SaveRegion(1, 1, con.Columns(), kScreenRows, buffer);
}

void RestoreScreen(Console& con, const std::vector<uint8_t>& buffer) {
  con.RestoreRegion(1, 1, con.Columns(), kScreenRows, buffer);
}

void Beep(Console& con, int hz, int ms) {
  con.Tone(hz);
  con.Pause(ms);
  con.ToneOff();
}

void BlockCursor(Console& con) { con.SetCursorShape(CursorShape::Block); }
void LineCursor(Console& con) { con.SetCursorShape(CursorShape::Underline); }
void CursorOff(Console& con) { con.HideCursor(); }

}  // namespace spw
