#include "textui/on_screen_keyboard.h"

#include <algorithm>
#include <vector>

#include "platform/console/console.h"
#include "platform/console/pc_keys.h"
#include "textui/idle_wait.h"
#include "textui/mouse_input.h"
#include "textui/screen_frame.h"

namespace spw {

namespace {

constexpr int kRows = 25;
constexpr int kColumns = 40;
constexpr size_t kMaxText = 29;
constexpr int kTextLeft = 5, kTextRight = 34;
constexpr int kAreaLeft = 5, kAreaRight = 35, kAreaTop = 1, kAreaBottom = 3;
constexpr int kEscFg = 14, kEscBg = 4;
constexpr int kRuleRow = 5;
constexpr int kPointerCol = 20, kPointerRow = 22;
constexpr int kTextCentre = 19;
constexpr char kDeleteCap = '\x1B';

struct KeyRow {
  int CapRow;
  std::string Caps;
  std::vector<int> Columns;
};

std::vector<int> Every4From(int first, int n) {
  std::vector<int> cols;
  for (int i = 0; i < n; ++i) cols.push_back(first + 4 * i);
  return cols;
}

const std::vector<KeyRow>& KeyRows() {
  static const std::vector<KeyRow> rows = [] {
    std::vector<KeyRow> r;
    std::vector<int> top = Every4From(3, 9);
    top.push_back(39);
    r.push_back({8, std::string("?:*()-=+/") + kDeleteCap, top});
    r.push_back({11, "1234567890", Every4From(2, 10)});
    r.push_back({14, "QWERTYUIOP", Every4From(3, 10)});
    std::vector<int> home = Every4From(4, 9);
    home.push_back(39);
    r.push_back({17, "ASDFGHJKL;", home});
    r.push_back({20, "\\ZXCVBNM,.", Every4From(2, 10)});
    return r;
  }();
  return rows;
}

// The space bar and the Enter key: frames and the columns they react on.
constexpr int kSpaceLeft = 12, kSpaceRight = 30, kSpaceReactRight = 31;
constexpr int kEnterLeft = 36, kEnterRight = 40;
constexpr int kBottomTop = 23, kBottomBottom = 25;

void Put(TextScreen& screen, int col, int row, const std::string& text, int fg, int bg) {
  screen.WriteAttrText(col, row, text, static_cast<int>(text.size()), fg, bg);
}

void PaintArea(TextScreen& screen, const KeyboardHit& hit, int fg, int bg) {
  for (int row = hit.BoxTop; row <= hit.BoxBottom; ++row)
    screen.PaintAttributes(hit.BoxLeft, row, hit.BoxRight - hit.BoxLeft + 1, fg, bg);
}

void DrawKeyboard(TextScreen& screen) {
  for (const KeyRow& kr : KeyRows()) {
    for (size_t i = 0; i < kr.Caps.size(); ++i) {
      int cap = kr.Columns[i];
      SingleBox(screen, cap - 1, kr.CapRow - 1, cap + 1, kr.CapRow + 1);
      screen.GotoCell(cap, kr.CapRow);
      screen.Write(std::string(1, kr.Caps[i]));
    }
  }
  const int fg = screen.Foreground(), bg = screen.Background();
  Put(screen, 1, 1, "\xC4\xC4\xC4\xBF", fg, bg);
  Put(screen, 1, 2, "ESC\xB3", fg, bg);
  Put(screen, 1, 3, "\xC4\xC4\xC4\xD9", fg, bg);
  SingleBox(screen, kSpaceLeft, kBottomTop, kSpaceRight, kBottomBottom);
  Put(screen, 16, 24, "SPACE BAR", fg, bg);
  SingleBox(screen, kEnterLeft, kBottomTop, kEnterRight, kBottomBottom);
  Put(screen, 37, 24, "\x11\xC4\xD9", fg, bg);
  Put(screen, 1, kRuleRow, std::string(kColumns, '\xC4'), fg, bg);
}

void ShowText(TextScreen& screen, const KeyboardColors& colors, const std::string& text, int textRow) {
  const int areaBg = colors.TextArea & 7;
  Put(screen, kTextLeft, textRow, std::string(kTextRight - kTextLeft + 1, ' '), 0, areaBg);
  int col = std::max(kTextLeft, kTextCentre - static_cast<int>(text.size()) / 2);
  Put(screen, col, textRow, text, 0, areaBg);
  Put(screen, col + static_cast<int>(text.size()), textRow, "_", colors.TextArea + 128, areaBg);
}

// One typed line from the keyboard, echoed at the cursor (the fallback without a mouse).
std::string ReadTypedLine(Console& con) {
  std::string line;
  for (;;) {
    uint8_t ch = con.Keys().ReadKeyChar();
    if (ch == 0) {
      con.Keys().ReadKeyChar();
      continue;
    }
    if (ch == ascii::kEnter) return line;
    if (ch == ascii::kBackspace) {
      if (!line.empty()) {
        line.pop_back();
        con.Screen().Write("\b \b");
      }
      continue;
    }
    if (ch < 0x20 || line.size() >= kMaxText) continue;
    line.push_back(static_cast<char>(ch));
    con.Screen().WriteGlyphs(std::string(1, static_cast<char>(ch)));
  }
}

}  // namespace

KeyboardHit KeyboardItemAt(int col, int row) {
  KeyboardHit hit;
  if (col >= 1 && col <= 4 && row >= 1 && row <= 3) {
    hit.Type = KeyboardHit::Kind::Escape;
    hit.BoxLeft = 1, hit.BoxTop = 1, hit.BoxRight = 4, hit.BoxBottom = 3;
    return hit;
  }
  for (const KeyRow& kr : KeyRows()) {
    if (row < kr.CapRow - 1 || row > kr.CapRow + 1) continue;
    for (size_t i = 0; i < kr.Caps.size(); ++i) {
      int cap = kr.Columns[i];
      if (col < cap - 1 || col > cap + 1) continue;
      hit.Type = kr.Caps[i] == kDeleteCap ? KeyboardHit::Kind::Delete : KeyboardHit::Kind::Char;
      hit.Char = kr.Caps[i];
      hit.BoxLeft = cap - 1, hit.BoxTop = kr.CapRow - 1, hit.BoxRight = cap + 1, hit.BoxBottom = kr.CapRow + 1;
      return hit;
    }
  }
  if (row >= kBottomTop && row <= kBottomBottom) {
    if (col >= kSpaceLeft && col <= kSpaceReactRight) {
      hit.Type = KeyboardHit::Kind::Char;
      hit.Char = ' ';
      hit.BoxLeft = kSpaceLeft, hit.BoxTop = kBottomTop, hit.BoxRight = kSpaceRight, hit.BoxBottom = kBottomBottom;
    } else if (col >= kEnterLeft && col <= kEnterRight) {
      hit.Type = KeyboardHit::Kind::Enter;
      hit.BoxLeft = kEnterLeft, hit.BoxTop = kBottomTop, hit.BoxRight = kEnterRight, hit.BoxBottom = kBottomBottom;
    }
  }
  return hit;
}

std::string OnScreenKeyboard(Console& con, const KeyboardColors& colors, int startCol, int textRow) {
  con.Screen().HideCursor();
  con.Screen().SetWindow(1, 1, con.Screen().Columns(), kRows);
  for (int row = kAreaTop; row <= kAreaBottom; ++row)
    Put(con.Screen(), kAreaLeft, row, std::string(kAreaRight - kAreaLeft + 1, ' '), colors.TextArea, colors.TextArea & 7);
  con.Screen().SetBackground(colors.Screen);
  int buttons = 0;
  if (con.Mouse().MouseReset(buttons) != 0) {
    con.Screen().SetCursorShape(CursorShape::Underline);
    con.Screen().GotoCell(kTextLeft, textRow);
    return ReadTypedLine(con);
  }
  DrawKeyboard(con.Screen());
  Put(con.Screen(), startCol, textRow, "_", colors.TextArea + 128, colors.TextArea & 7);
  con.Mouse().PlacePointer(kPointerCol, kPointerRow);
  con.Mouse().ShowPointer();

  std::string text;
  KeyboardHit lit;  // the item shown highlighted
  for (;;) {
    PointerCell cell;
    int held = 0;
    if (LeftPressed(con, cell, held)) held |= kLeftBit;
    KeyboardHit under = KeyboardItemAt(cell.Col, cell.Row);
    bool sameItem = under.Type == lit.Type && under.BoxLeft == lit.BoxLeft && under.BoxTop == lit.BoxTop;
    if (held == 0) {
      if (!sameItem) {
        if (lit.Type != KeyboardHit::Kind::None) PaintArea(con.Screen(), lit, colors.TextArea, colors.Screen);
        if (under.Type == KeyboardHit::Kind::Escape) PaintArea(con.Screen(), under, kEscFg, kEscBg);
        else if (under.Type != KeyboardHit::Kind::None) PaintArea(con.Screen(), under, colors.Screen, colors.Highlight);
        lit = under;
      }
      WaitForUser(con);
      continue;
    }
    // The item under the pointer when the button went down (the one shown highlighted
    // when the pointer was followed there).
    KeyboardHit pressed = under;
    while (PollButtons(con, cell) != 0) WaitForUser(con);
    if (pressed.Type == KeyboardHit::Kind::Enter) break;
    if (pressed.Type == KeyboardHit::Kind::Escape) {
      text.clear();
      break;
    }
    if (pressed.Type == KeyboardHit::Kind::Delete) {
      if (!text.empty()) text.pop_back();
    } else if (pressed.Type == KeyboardHit::Kind::Char && text.size() < kMaxText) {
      text.push_back(pressed.Char);
    }
    ShowText(con.Screen(), colors, text, textRow);
  }
  con.Screen().SetWindow(1, 1, con.Screen().Columns(), kRows);
  con.Screen().ClearWindow();
  con.Screen().SetCursorShape(CursorShape::Underline);
  return text;
}

}  // namespace spw
