#include "textui/screen_services.h"

#include "platform/console/console.h"

namespace spw {

void WriteHighlighted(TextScreen& screen, const ServiceColors& colors, int col, int row, const std::string& text) {
  screen.GotoCell(col, row);
  screen.SetForeground(colors.HighFg);
  screen.SetBackground(colors.HighBg);
  screen.Write(text);
  screen.SetForeground(colors.NormalFg);
  screen.SetBackground(colors.NormalBg);
}

void Beep(Console& con, int hz, int ms) {
  con.Tone(hz);
  con.Pause(ms);
  con.ToneOff();
}

void BlockCursor(TextScreen& screen) { screen.SetCursorShape(CursorShape::Block); }
void LineCursor(TextScreen& screen) { screen.SetCursorShape(CursorShape::Underline); }
void CursorOff(TextScreen& screen) { screen.HideCursor(); }

}  // namespace spw
