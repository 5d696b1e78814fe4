#include "textui/box_frame.h"

#include <algorithm>

#include "platform/console/console.h"
#include "platform/console/pc_keys.h"
#include "textui/screen_frame.h"
#include "textui/screen_services.h"

namespace spw {

namespace {
constexpr int kShadowFg = 0;
}  // namespace

void OpenBox(Console& con, const BoxGeometry& box, const BoxColors& colors) {
  con.SetWindow(1, 1, con.Columns(), kScreenRows);
  con.SetForeground(colors.TextFg);
  con.SetBackground(colors.Bg);
  DoubleBox(con, box.Left, box.Top, box.Right, box.Bottom);
  con.SetWindow(box.Left + 1, box.Top + 1, box.Right - 1, box.Bottom - 1);
  con.ClearWindow();
  con.SetWindow(box.Left, box.Top, box.Right, box.Bottom);
}

void WriteInBox(Console& con, const BoxGeometry& box, int windowCol, int windowRow, const std::string& text,
                const BoxColors& colors) {
  con.WriteAttrText(box.ScreenCol(windowCol), box.ScreenRow(windowRow), text,
                    std::min(static_cast<int>(text.size()), box.Right - box.ScreenCol(windowCol)), colors.TextFg,
                    colors.Bg);
}

int CentredColumn(const BoxGeometry& box, const std::string& text) {
  // A text wider than the box starts inside the frame.
  return std::max(2, box.CentreColumn() - static_cast<int>(text.size()) / 2 + 1);
}

void DrawButton(Console& con, const BoxGeometry& box, int windowCol, int windowRow, const std::string& first,
                const std::string& rest, const BoxColors& colors) {
  int col = box.ScreenCol(windowCol), row = box.ScreenRow(windowRow);
  auto put = [&](int c, int r, const std::string& text, int fg, int bg) {
    con.WriteAttrText(c, r, text, static_cast<int>(text.size()), fg, bg);
  };
  put(col, row, first, colors.ButtonFirst, colors.ButtonBg);
  put(col + static_cast<int>(first.size()), row, rest, colors.ButtonRest, colors.ButtonBg);
  const int length = static_cast<int>(first.size() + rest.size());
  put(col + length, row, "\xDC", kShadowFg, colors.Bg);
  put(col + 1, row + 1, std::string(static_cast<size_t>(length), '\xDF'), kShadowFg, colors.Bg);
}

bool IsLoneEsc(Console& con, unsigned char ch) { return ch == ascii::kEsc && !con.KeyWaiting(); }

}  // namespace spw
