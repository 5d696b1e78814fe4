/*
 * Shows two modal boxes on the text screen, one asking whether to create the data directory and
 * one telling the user that the program cannot run without it. Both save the screen, draw over it
 * with the same frame and button helpers, wait for an accepted key and restore the screen before
 * returning. Nothing is created here: the question only returns the answer.
 */
#include "tracker/engine/data_directory_question.h"

#include <string>
#include <vector>

#include "common/screen_services.h"
#include "platform/console/console.h"

namespace spw {

namespace {

constexpr int kGrayDialog = 0x70;      // black on light grey
constexpr int kActiveFrame = 0x7F;     // white on light grey
constexpr int kButtonNormal = 0x20;    // black on green
constexpr int kButtonDefault = 0x2B;   // light cyan on green
constexpr int kButtonFocused = 0x2F;   // white on green
constexpr int kButtonHotKey = 0x2E;    // yellow on green
constexpr int kShadow = 0x70;

// Looked at only when the character byte is 0, which is how the BIOS reports Alt+O, Alt+C and
// Shift+Tab.
constexpr uint8_t kScanO = 0x18, kScanC = 0x2E, kScanTab = 0x0F;

struct Box {
  int Left, Top, Width, Height;  // screen cells, 1-based
};

void PutText(Console& con, int col, int row, const std::string& text, int attr) {
  // Splits the attribute byte: 2F gives foreground 15 and background 2.
  con.WriteAttrText(col, row, text, static_cast<int>(text.size()), attr & 0x0F, attr >> 4);
}

void DrawFrame(Console& con, const Box& b, const std::string& title) {
  std::string top = "\xC9" + std::string(b.Width - 2, '\xCD') + "\xBB";
  top.replace(2, 3, "[\xFE]");
  const std::string t = " " + title + " ";
  // For width 40 and "Confirm" the padded title has 9 characters and starts at offset 15. The
  // title must be narrower than the box, as the unsigned difference would wrap.
  top.replace((b.Width - t.size()) / 2, t.size(), t);
  PutText(con, b.Left, b.Top, top, kActiveFrame);
  for (int r = 1; r < b.Height - 1; ++r) {
    PutText(con, b.Left, b.Top + r, "\xBA" + std::string(b.Width - 2, ' ') + "\xBA", kActiveFrame);
    // The row was written in the frame's colours; this turns only the inside grey.
    con.PaintAttributes(b.Left + 1, b.Top + r, b.Width - 2, kGrayDialog & 0x0F, kGrayDialog >> 4);
  }
  PutText(con, b.Left, b.Top + b.Height - 1, "\xC8" + std::string(b.Width - 2, '\xCD') + "\xBC", kActiveFrame);
}

// Centres the line in the given width.
std::string Centred(const std::string& text, int width) {
  if (static_cast<int>(text.size()) >= width) return text.substr(0, width);
  const int left = (width - static_cast<int>(text.size())) / 2;
  return std::string(left, ' ') + text + std::string(width - left - text.size(), ' ');
}

// A button of the classic look: face of width - 1 cells with the title centred (the hot
// key in its own colour), a shadow at the right and below.
void DrawButton(Console& con, int col, int row, int width, const std::string& title, int hotIndex,
                bool isDefault, bool focused) {
  const int face = width - 1;
  const int attr = focused ? kButtonFocused : (isDefault ? kButtonDefault : kButtonNormal);
  const std::string text = Centred(title, face);
  PutText(con, col, row, text, attr);
  // " Ok " in a face of 9 cells starts at offset 2, so hotIndex 1 colours the O at col + 3. The
  // title must fit the face, or find would not locate it.
  const int hotCol = col + static_cast<int>(text.find(title)) + hotIndex;
  if (hotIndex >= 0) con.PaintAttributes(hotCol, row, 1, kButtonHotKey & 0x0F, kButtonHotKey >> 4);
  PutText(con, col + face, row, "\xDC", kShadow);
  PutText(con, col + 1, row + 1, " " + std::string(face, '\xDF'), kShadow);
  // The first cell of the second row keeps the dialog's background.
  PutText(con, col, row + 1, " ", kGrayDialog);
}

}  // namespace

bool TextDataDirectoryQuestion::Ask() {
  std::vector<uint8_t> saved;
  SaveScreen(con_, saved);
  const Box dialog{21, 8, 40, 13};
  const int innerWidth = dialog.Width - 2;
  const std::vector<std::string> lines = {"", "", "I will now create a Directory named ", "", "\\SPWK"};
  bool okFocused = true;
  bool result = false;
  // A key that does not end the question leads to a full redraw, which is how a moved focus
  // becomes visible.
  for (;;) {
    DrawFrame(con_, dialog, "Confirm");
    for (size_t i = 0; i < lines.size(); ++i) {
      PutText(con_, dialog.Left + 1, dialog.Top + 1 + static_cast<int>(i), Centred(lines[i], innerWidth), kGrayDialog);
    }
    DrawButton(con_, dialog.Left + 5, dialog.Top + 10, 10, " Ok ", 1, true, okFocused);
    DrawButton(con_, dialog.Left + 28, dialog.Top + 10, 10, " Cancel ", 1, false, !okFocused);
    con_.HideCursor();
    uint8_t ch = 0, scan = 0;
    con_.ReadKeyWithScan(ch, scan);
    const uint8_t upper = static_cast<uint8_t>(ch >= 'a' && ch <= 'z' ? ch - 32 : ch);
    if (ch == 0x1B || upper == 'C' || (ch == 0 && scan == kScanC)) break;
    if (upper == 'O' || (ch == 0 && scan == kScanO)) {
      result = true;
      break;
    }
    // Enter and Space take the focused button, so Enter right away means Ok; the letters and Esc
    // above work whatever the focus.
    if (ch == '\r' || ch == ' ') {
      result = okFocused;
      break;
    }
    // With two buttons, forward and backward are the same flip.
    if (ch == '\t' || (ch == 0 && scan == kScanTab)) okFocused = !okFocused;
  }
  RestoreScreen(con_, saved);
  return result;
}

void TextDataDirectoryQuestion::Refused() {
  std::vector<uint8_t> saved;
  SaveScreen(con_, saved);
  const Box box{5, 9, 72, 9};
  const int innerWidth = box.Width - 2;
  DrawFrame(con_, box, "Information");
  PutText(con_, box.Left + 1, box.Top + 2, Centred("Cannot run without a Data Directory.", innerWidth), kGrayDialog);
  PutText(con_, box.Left + 1, box.Top + 3,
          Centred("You must create a \"\\SPWK\" Directory to run this program. Try again.", innerWidth),
          kGrayDialog);
  DrawButton(con_, box.Left + (box.Width - 10) / 2, box.Top + 6, 10, " OK ", 1, true, true);
  con_.HideCursor();
  // Nothing changes on this box, so other keys are read and dropped without a redraw.
  for (;;) {
    uint8_t ch = 0, scan = 0;
    con_.ReadKeyWithScan(ch, scan);
    if (ch == '\r' || ch == 0x1B || ch == ' ' || ch == 'o' || ch == 'O') break;
  }
  RestoreScreen(con_, saved);
}

}  // namespace spw
