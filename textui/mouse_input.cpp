#include "textui/mouse_input.h"

#include "platform/console/console.h"
#include "textui/idle_wait.h"

namespace spw {

namespace {

PointerCell CellOf(const TextScreen& screen, int x, int y) { return CellOfPixel(x, y, screen.Columns()); }

}  // namespace

int PollButtons(Console& con, PointerCell& cell) {
  MouseStatus st;
  if (con.Mouse().MouseState(st) != 0) return 0;
  cell = CellOf(con.Screen(), st.X, st.Y);
  return st.Buttons;
}

void ClearReleases(Console& con, int button) {
  ButtonEventStatus st;
  con.Mouse().ButtonEvents(ButtonEventKind::Releases, button, st);
}

void ClearPresses(Console& con, int button) {
  ButtonEventStatus st;
  con.Mouse().ButtonEvents(ButtonEventKind::Presses, button, st);
}

bool LeftPressed(Console& con, PointerCell& cell, int& held) {
  held = PollButtons(con, cell);
  ButtonEventStatus st;
  if (con.Mouse().ButtonEvents(ButtonEventKind::Presses, kLeftButton, st) != 0) return false;
  const bool wasDown = (held & kLeftBit) != 0;
  held |= st.Buttons;  // a button seen down in either poll
  if (wasDown) return true;
  if (st.Count == 0 && (st.Buttons & kLeftBit) == 0) return false;
  if (st.Count > 0) cell = CellOf(con.Screen(), st.X, st.Y);
  return true;
}

bool ReleasedSince(Console& con, int button, PointerCell& cell) {
  ButtonEventStatus st;
  if (con.Mouse().ButtonEvents(ButtonEventKind::Releases, button, st) != 0 || st.Count == 0) return false;
  cell = CellOf(con.Screen(), st.X, st.Y);
  ClearPresses(con, button);
  return true;
}

bool RightPressed(Console& con) {
  ButtonEventStatus st;
  if (con.Mouse().ButtonEvents(ButtonEventKind::Presses, kRightButton, st) != 0) return false;
  return st.Count > 0 || (st.Buttons & kRightBit) != 0;
}

PointerCell WaitForRelease(Console& con, int button) {
  const int bit = ButtonBit(button);
  PointerCell cell;
  while ((PollButtons(con, cell) & bit) != 0) WaitForUser(con);
  ClearReleases(con, button);
  ClearPresses(con, button);
  return cell;
}

}  // namespace spw
