#include "textui/yes_no_box.h"

#include <vector>

#include "platform/console/console.h"
#include "platform/console/pc_keys.h"
#include "textui/idle_wait.h"
#include "textui/question_box.h"
#include "textui/saved_text_screen.h"

namespace spw {

bool YesNoBox(Console& con, const std::string& question, const BoxGeometry& box, const BoxColors& colors) {
  SavedTextScreen saved;
  bool mouse = OpenQuestionBox(con, box, colors, saved);
  const int c = box.CentreColumn();
  const int d = c / 2;
  WriteInBox(con.Screen(), box, CentredColumn(box, question), 2, question, colors);
  DrawButton(con.Screen(), box, c - d, 4, " Y", "es ", colors);
  DrawButton(con.Screen(), box, c + d, 4, " N", "o ", colors);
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
    if (!got) {
      WaitForUser(con);
      continue;
    }
    if (ch == 'Y' || ch == ascii::kEnter) {
      answer = true;
      break;
    }
    if (ch == 'N' || IsLoneEsc(con, ch)) break;
  }
  CloseQuestionBox(con, saved);
  return answer;
}

}  // namespace spw
