#include "browser/yes_no_box.h"

#include <vector>

#include "browser/mouse_input.h"
#include "common/screen_services.h"
#include "common/text_format.h"
#include "platform/console/console.h"

namespace spw {

namespace {

constexpr unsigned char kEnterChar = 0x0D;

// The common opening: mouse reset, screen saved, cursor hidden, pointer shown, box drawn.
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

// The character of a waiting key, upper-cased; 0 for an extended key or no key.
unsigned char WaitingKey(Console& con, bool& got) {
  got = false;
  if (!con.KeyWaiting()) return 0;
  got = true;
  uint8_t ch = 0, scan = 0;
  con.ReadKeyWithScan(ch, scan);
  return UpperCase437(ch);
}

// A left-button click's release cell, when the left button is down now.
bool LeftClick(Console& con, bool mouse, PointerCell& cell) {
  if (!mouse) return false;
  int held = 0;
  if (!LeftPressed(con, cell, held)) return false;
  cell = WaitForRelease(con, kLeftButton);
  return true;
}

}  // namespace

bool YesNoBox(Console& con, const std::string& question, const BoxGeometry& box, const BoxColors& colors) {
  std::vector<uint8_t> saved;
  bool mouse = OpenQuestionBox(con, box, colors, saved);
  const int c = box.CentreColumn();
  const int d = c / 2;
  WriteInBox(con, box, CentredColumn(box, question), 2, question, colors);
  DrawButton(con, box, c - d, 4, " Y", "es ", colors);
  DrawButton(con, box, c + d, 4, " N", "o ", colors);
  bool answer = false;
  for (;;) {
    PointerCell cell;
    if (LeftClick(con, mouse, cell) && cell.Row == box.Top + 3) {
      if (cell.Col >= box.Left + c - d && cell.Col <= box.Left + c - d + 3) {
        answer = true;
        break;
      }
      if (cell.Col >= box.Left + c + d - 1 && cell.Col <= box.Left + c + d + 2) break;
    }
    bool got = false;
    unsigned char ch = WaitingKey(con, got);
    if (!got) continue;
    if (ch == 'Y' || ch == kEnterChar) {
      answer = true;
      break;
    }
    if (ch == 'N' || IsLoneEsc(con, ch)) break;
  }
  CloseQuestionBox(con, saved);
  return answer;
}

void PromptBox(Console& con, const std::string& line1, const std::string& line2, const std::string& line3,
               const BoxGeometry& box, const BoxColors& colors) {
  std::vector<uint8_t> saved;
  bool mouse = OpenQuestionBox(con, box, colors, saved);
  const int c = box.CentreColumn();
  int first = static_cast<int>(line1.size()) >= c ? 3 : CentredColumn(box, line1);
  WriteInBox(con, box, first, 2, line1, colors);
  WriteInBox(con, box, CentredColumn(box, line2), 3, line2, colors);
  WriteInBox(con, box, CentredColumn(box, line3), 4, line3, colors);
  DrawButton(con, box, c - 2, 6, " O", "k ", colors);
  for (;;) {
    PointerCell cell;
    if (LeftClick(con, mouse, cell) && cell.Row == box.Top + 5 && cell.Col >= box.Left + c - 3 &&
        cell.Col <= box.Left + c - 1)
      break;
    bool got = false;
    unsigned char ch = WaitingKey(con, got);
    if (got && (ch == 'O' || ch == kEnterChar || IsLoneEsc(con, ch))) break;
  }
  CloseQuestionBox(con, saved);
}

}  // namespace spw
