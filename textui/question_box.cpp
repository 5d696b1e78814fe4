#include "textui/question_box.h"

#include "common/text_format.h"
#include "platform/console/console.h"
#include "textui/screen_services.h"

namespace spw {

bool OpenQuestionBox(Console& con, const BoxGeometry& box, const BoxColors& colors, SavedTextScreen& saved) {
  int buttons = 0;
  bool mouse = con.Mouse().MouseReset(buttons) == 0;
  saved.Save(con.Screen());
  con.Screen().HideCursor();
  con.Mouse().ShowPointer();
  OpenBox(con.Screen(), box, colors);
  return mouse;
}

void CloseQuestionBox(Console& con, const SavedTextScreen& saved) {
  con.Screen().SetWindow(1, 1, con.Screen().Columns(), kScreenRows);
  con.Mouse().HidePointer();
  saved.Restore(con.Screen());
  con.Screen().ShowCursor();
  con.Mouse().ShowPointer();
}

unsigned char WaitingKey(Console& con, bool& got) {
  got = false;
  if (!con.Keys().KeyWaiting()) return 0;
  got = true;
  uint8_t ch = 0, scan = 0;
  con.Keys().ReadKeyWithScan(ch, scan);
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
