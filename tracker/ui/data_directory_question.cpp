#include "tracker/ui/data_directory_question.h"

#include <string>
#include <vector>

#include "platform/console/console.h"
#include "platform/console/mouse_cells.h"
#include "platform/console/pc_keys.h"
#include "textui/saved_text_screen.h"
#include "textui/screen_services.h"

namespace spw {

namespace {

// Colours of a grey dialog in the classic windowing look.
constexpr int kGrayDialog = 0x70;      // black on light grey: interior and static text
constexpr int kActiveFrame = 0x7F;     // white on light grey
constexpr int kCloseIcon = 0x7A;       // light green on light grey
constexpr int kButtonNormal = 0x20;    // black on green
constexpr int kButtonFocused = 0x2F;   // white on green
constexpr int kButtonHotKey = 0x2E;    // yellow on green
constexpr int kButtonShadow = 0x70;    // the dialog's own colour
constexpr int kWindowShadow = 0x08;    // dark grey on black, the cells keep their characters
constexpr int kShadowWidth = 2;

constexpr int kButtonWidth = 10;
constexpr int kWaitMs = 100;  // a wait for the user's next key or mouse report

struct Box {
  int Left, Top, Width, Height;  // screen cells, 1-based
};

// A push button of the dialog: 10 by 2 cells at (Left, Top); Hot is the index of the
// highlighted letter in Title.
struct PushButton {
  int Left, Top;
  std::string Title;
  int Hot;
};

void PutText(TextScreen& screen, int col, int row, const std::string& text, int attr) {
  screen.WriteAttrText(col, row, text, static_cast<int>(text.size()), attr & 0x0F, attr >> 4);
}

// Frame with the close icon and the centred title, grey interior, and the window shadow
// (two columns at the right, one row below, both one cell in).
void DrawDialog(TextScreen& screen, const Box& b, const std::string& title) {
  std::string top = "\xC9" + std::string(b.Width - 2, '\xCD') + "\xBB";
  top.replace(2, 3, "[\xFE]");
  const std::string t = " " + title + " ";
  top.replace((b.Width - t.size()) / 2, t.size(), t);
  PutText(screen, b.Left, b.Top, top, kActiveFrame);
  screen.PaintAttributes(b.Left + 3, b.Top, 1, kCloseIcon & 0x0F, kCloseIcon >> 4);
  for (int r = 1; r < b.Height - 1; ++r) {
    PutText(screen, b.Left, b.Top + r, "\xBA", kActiveFrame);
    PutText(screen, b.Left + 1, b.Top + r, std::string(b.Width - 2, ' '), kGrayDialog);
    PutText(screen, b.Left + b.Width - 1, b.Top + r, "\xBA", kActiveFrame);
  }
  PutText(screen, b.Left, b.Top + b.Height - 1, "\xC8" + std::string(b.Width - 2, '\xCD') + "\xBC", kActiveFrame);
  for (int r = 1; r < b.Height; ++r) {
    screen.PaintAttributes(b.Left + b.Width, b.Top + r, kShadowWidth, kWindowShadow & 0x0F, kWindowShadow >> 4);
  }
  screen.PaintAttributes(b.Left + kShadowWidth, b.Top + b.Height, b.Width, kWindowShadow & 0x0F, kWindowShadow >> 4);
}

// The line centred in the width (a text wider than it is cut).
std::string Centred(const std::string& text, int width) {
  if (static_cast<int>(text.size()) >= width) return text.substr(0, width);
  const int left = (width - static_cast<int>(text.size())) / 2;
  return std::string(left, ' ') + text + std::string(width - left - text.size(), ' ');
}

// A button as the classic look draws it: the face in columns 1 to 8 with the title
// centred (its hot letter in its own colour), a half-block shadow at the right and a row
// of upper half blocks below; pressed, the face moves one column right and the shadow goes.
void DrawButton(TextScreen& screen, const PushButton& b, bool focused, bool pressed) {
  const int attr = focused ? kButtonFocused : kButtonNormal;
  const int s = kButtonWidth - 1;
  const int faceFrom = pressed ? 2 : 1;
  PutText(screen, b.Left, b.Top, std::string(kButtonWidth, ' '), attr);
  screen.PaintAttributes(b.Left, b.Top, faceFrom, kButtonShadow & 0x0F, kButtonShadow >> 4);
  if (!pressed) PutText(screen, b.Left + s, b.Top, "\xDC", kButtonShadow);
  int l = (s - static_cast<int>(b.Title.size()) - 1) / 2;
  if (l < 1) l = 1;
  const int titleCol = b.Left + faceFrom + l;
  PutText(screen, titleCol, b.Top, b.Title, attr);
  screen.PaintAttributes(titleCol + b.Hot, b.Top, 1, kButtonHotKey & 0x0F, kButtonHotKey >> 4);
  const std::string below = pressed ? std::string(kButtonWidth, ' ') : "  " + std::string(s - 1, '\xDF');
  PutText(screen, b.Left, b.Top + 1, below, kButtonShadow);
}

// Where a click may start (the button's two rows) and where its release presses it (the
// face row without the first and the last column).
bool InButton(const PushButton& b, int col, int row) {
  return col >= b.Left && col < b.Left + kButtonWidth && row >= b.Top && row <= b.Top + 1;
}
bool InFace(const PushButton& b, int col, int row) {
  return col > b.Left && col < b.Left + kButtonWidth - 1 && row == b.Top;
}
bool OnCloseIcon(const Box& box, int col, int row) { return row == box.Top && col >= box.Left + 2 && col <= box.Left + 4; }

PointerCell CellOf(const TextScreen& screen, int x, int y) { return CellOfPixel(x, y, screen.Columns()); }

// What the user did: a key, or a finished click on one of the buttons (its index) or on
// the close icon.
struct Answer {
  enum class Kind { Key, Button, Close } Type = Kind::Key;
  uint8_t Char = 0, Scan = 0;
  int Button = -1;
};

// The dialog's modal loop. Keys are read as typed; with a mouse, a press on a button
// shows it pressed while the pointer stays on its face and presses it when released
// there, and a press on the close icon released there closes the dialog. focus receives
// the button a click went to. Without a mouse the wait is the keyboard's own.
class DialogInput {
 public:
  DialogInput(Console& con, const Box& box, const std::vector<PushButton>& buttons, int& focus)
      : con_(con), box_(box), buttons_(buttons), focus_(focus) {}

  void Draw() {
    for (size_t i = 0; i < buttons_.size(); ++i) DrawButton(con_.Screen(), buttons_[i], static_cast<int>(i) == focus_, false);
  }

  Answer Next() {
    MouseStatus probe;
    if (con_.Mouse().MouseState(probe) != 0) return ReadKey();
    for (;;) {
      if (con_.Keys().KeyWaiting()) return ReadKey();
      ButtonEventStatus press;
      if (con_.Mouse().ButtonEvents(ButtonEventKind::Presses, kLeftButton, press) == 0 && press.Count > 0) {
        Answer a;
        if (Click(CellOf(con_.Screen(), press.X, press.Y), a)) return a;
      }
      con_.WaitForInput(kWaitMs);
    }
  }

 private:
  Answer ReadKey() {
    Answer a;
    con_.Keys().ReadKeyWithScan(a.Char, a.Scan);
    return a;
  }

  // Follows the pointer until the button is up; true when the click counts.
  bool Click(PointerCell at, Answer& out) {
    int target = -1;
    for (size_t i = 0; i < buttons_.size(); ++i) {
      if (InButton(buttons_[i], at.Col, at.Row)) target = static_cast<int>(i);
    }
    const bool close = target < 0 && OnCloseIcon(box_, at.Col, at.Row);
    if (target < 0 && !close) return false;
    if (target >= 0) focus_ = target;
    bool inside = false;
    for (;;) {
      MouseStatus st;
      con_.Mouse().MouseState(st);
      const PointerCell p = CellOf(con_.Screen(), st.X, st.Y);
      inside = close ? OnCloseIcon(box_, p.Col, p.Row) : InFace(buttons_[target], p.Col, p.Row);
      if (target >= 0) {
        Draw();
        DrawButton(con_.Screen(), buttons_[target], true, inside);
      }
      if ((st.Buttons & kLeftBit) == 0) break;
      con_.WaitForInput(kWaitMs);
    }
    ButtonEventStatus release;
    con_.Mouse().ButtonEvents(ButtonEventKind::Releases, kLeftButton, release);
    if (target >= 0) Draw();
    if (!inside) return false;
    out.Type = close ? Answer::Kind::Close : Answer::Kind::Button;
    out.Button = target;
    return true;
  }

  Console& con_;
  const Box& box_;
  const std::vector<PushButton>& buttons_;
  int& focus_;
};

uint8_t Upper(uint8_t ch) { return static_cast<uint8_t>(ch >= 'a' && ch <= 'z' ? ch - 32 : ch); }

// Alt held with the key of the letter: no character, the letter's scan code.
bool IsAlt(const Answer& a, uint8_t letter) { return a.Char == 0 && a.Scan == AltScanOfChar(letter); }
// Shift+Tab: no character, the Tab scan code.
bool IsShiftTab(const Answer& a) { return a.Char == 0 && a.Scan == scan::kTab; }

// The pointer is shown while a dialog waits (the run screen keeps it hidden otherwise).
class PointerShown {
 public:
  explicit PointerShown(Console& con) : con_(con) { con_.Mouse().ShowPointer(); }
  ~PointerShown() { con_.Mouse().HidePointer(); }

 private:
  Console& con_;
};

}  // namespace

bool TextDataDirectoryQuestion::Ask() {
  SavedTextScreen saved;
  saved.Save(con_.Screen());
  PointerShown pointer(con_);
  const Box dialog{21, 8, 40, 13};
  const int innerWidth = dialog.Width - 2;
  const std::vector<std::string> lines = {"", "", "I will now create a Directory named ", "", "\\SPWK"};
  const std::vector<PushButton> buttons = {{dialog.Left + 5, dialog.Top + 10, "Ok", 0},
                                           {dialog.Left + 28, dialog.Top + 10, "Cancel", 0}};
  constexpr int kOk = 0, kCancel = 1;
  int focus = kOk;
  DrawDialog(con_.Screen(), dialog, "Confirm");
  for (size_t i = 0; i < lines.size(); ++i) {
    PutText(con_.Screen(), dialog.Left + 1, dialog.Top + 1 + static_cast<int>(i), Centred(lines[i], innerWidth), kGrayDialog);
  }
  con_.Screen().HideCursor();
  DialogInput input(con_, dialog, buttons, focus);
  bool result = false;
  for (;;) {
    input.Draw();
    const Answer a = input.Next();
    if (a.Type == Answer::Kind::Close) break;
    if (a.Type == Answer::Kind::Button) {
      result = a.Button == kOk;
      break;
    }
    const uint8_t upper = Upper(a.Char);
    if (a.Char == ascii::kEsc || upper == 'C' || IsAlt(a, 'C')) break;
    if (upper == 'O' || IsAlt(a, 'O')) {
      result = true;
      break;
    }
    if (a.Char == ascii::kEnter || a.Char == ascii::kSpace) {
      result = focus == kOk;
      break;
    }
    if (a.Char == ascii::kTab || IsShiftTab(a)) focus = focus == kOk ? kCancel : kOk;
  }
  saved.Restore(con_.Screen());
  return result;
}

void TextDataDirectoryQuestion::Refused() {
  SavedTextScreen saved;
  saved.Save(con_.Screen());
  PointerShown pointer(con_);
  // An information box centred on the desktop (rows 2 to 24), wide enough for the longer
  // line; the text starts three columns in, the button sits three rows above the bottom.
  const Box box{5, 9, 72, 9};
  const int textLeft = box.Left + 3, textWidth = box.Width - 5;
  DrawDialog(con_.Screen(), box, "Information");
  PutText(con_.Screen(), textLeft, box.Top + 2, Centred("Cannot run without a Data Directory.", textWidth), kGrayDialog);
  PutText(con_.Screen(), textLeft, box.Top + 3,
          Centred("You must create a \"\\SPWK\" Directory to run this program. Try again.", textWidth), kGrayDialog);
  const std::vector<PushButton> buttons = {{box.Left + (box.Width - kButtonWidth) / 2, box.Top + box.Height - 3, "OK", 1}};
  int focus = 0;
  con_.Screen().HideCursor();
  DialogInput input(con_, box, buttons, focus);
  for (;;) {
    input.Draw();
    const Answer a = input.Next();
    if (a.Type != Answer::Kind::Key) break;
    if (a.Char == ascii::kEnter || a.Char == ascii::kEsc || a.Char == ascii::kSpace || Upper(a.Char) == 'K' ||
        IsAlt(a, 'K')) {
      break;
    }
  }
  saved.Restore(con_.Screen());
}

}  // namespace spw
