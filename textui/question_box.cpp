#include "textui/question_box.h"

#include "common/text_format.h"
#include "platform/console/console.h"
#include "textui/screen_services.h"

namespace spw {

bool OpenQuestionBox(Console& con, const BoxGeometry& box, const BoxColors& colors, std::vector<uint8_t>& saved) {
  int buttons = 0;
  bool mouse = con.MouseReset(buttons) == 0;
  SaveScreen(con, saved);
  con.HideCursor();
  con.ShowPointer();
  OpenBox(con, box, colors);
  return mouse;
}

void CloseQuestionBox(Console& con, const std::vector<uint8_t>& saved) {
  con.SetWindow(1, 1, con.Columns(), kScreenRows);
  con.HidePointer();
  RestoreScreen(con, saved);
  con.ShowCursor();
  con.ShowPointer();
}

unsigned char WaitingKey(Console& con, bool& got) {
  got = false;
  if (!con.KeyWaiting()) return 0;
  got = true;
  uint8_t ch = 0, scan = 0;
  con.ReadKeyWithScan(ch, scan);
  return UpperCase437(ch);
}

bool LeftClick(Console& con, bool mouse, PointerCell& cell) {
  if (!mouse) return false;
  int held = 0;
  if (!LeftPressed(con, cell, held)) return false;
  cell = WaitForRelease(con, kLeftButton);
  return true;
}

}  // namespace spw
