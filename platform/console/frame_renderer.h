#pragma once
#include <string>
#include <vector>

#include "platform/console/console_backend.h"

namespace spw {

// The terminal size the 80 x 25 screen needs: 24 rows do, one pattern row left out
// (row_fold.h).
inline constexpr int kTerminalColumnsNeeded = 80;
inline constexpr int kTerminalRowsNeeded = 24;
inline constexpr int kWholeScreenRows = 25;

// Turns console frames into the bytes a VT-style terminal (xterm, VTE, tmux, the Linux
// console) needs to show them at its top-left corner, sending only the cells that changed
// since the last frame. Cells hold Unicode characters (the programs' code page 437 texts as
// their glyphs, the control range as its symbols, 00h a blank), sent as UTF-8; a wide
// character takes two terminal columns; no byte of the screen's data ever reaches the
// terminal as a control. Attributes become the 16 colours (SGR 30-37/90-97 on 40-47),
// bit 7 a bright background (SGR 100-107). In 40-column mode every cell takes two terminal columns (the glyph
// and a blank). The mouse pointer is the cell under it with its colours inverted (attribute
// XOR 77h, as the DOS driver's text pointer). The cursor is positioned, shaped (DECSCUSR
// blinking block or underline) and shown or hidden (DECTCEM).
// A screen one row taller than the terminal is shown without one pattern row (row_fold.h);
// a screen smaller than the terminal stands at its top-left, the rest blank; a terminal
// smaller than 80 x 24 gets a notice instead of the screen (TooSmallNoticeLines).
class FrameRenderer {
 public:
  std::string Render(const ScreenFrame& frame);
  // The terminal's size changed (or its contents are unknown): the next frame is drawn whole.
  void SetTerminalSize(int cols, int rows);
  void Invalidate();
  // The screen row left out of the last frame (0: none), for mapping mouse rows.
  int FoldedRow() const { return folded_; }

 private:
  void RenderCells(const ScreenFrame& frame, std::string& out);
  void RenderCursor(const ScreenFrame& frame, std::string& out);

  int termCols_ = 80, termRows_ = 25;
  int folded_ = 0;            // the screen row left out; 0 none
  bool valid_ = false;        // shown_ is what the terminal shows
  bool noticeShown_ = false;  // the too-small notice is on the terminal
  int shownColumns_ = 80;
  std::vector<Cell> shown_;
  int attrNow_ = -1;          // the terminal's current attribute; -1 unknown
  int rowNow_ = -1, colNow_ = -1;  // the terminal's cursor; -1 unknown
  int cursorShapeNow_ = -1;   // DECSCUSR sent last; -1 unknown
  int cursorVisibleNow_ = -1;
};

// Escape sequences of the terminal set-up and reset.
std::string TerminalSetupSequence(bool mouse);
std::string TerminalResetSequence();
// Asks the terminal to take this size in cells (XTWINOPS 8; terminals that do not resize
// their window ignore it).
std::string WindowSizeRequest(int cols, int rows);
// The notice a terminal of this size gets instead of the screen: what is needed and what this
// one is, then how to get there; each sentence from a new line, wrapped at blanks to the
// width and cut to the rows.
std::vector<std::string> TooSmallNoticeLines(int cols, int rows);
// The SGR sequence of a PC attribute.
std::string SgrOfAttribute(uint8_t attr);
// The UTF-8 glyph of a code page 437 character (never a control).
const std::string& GlyphOf437(uint8_t ch);
// Appends the UTF-8 of a cell's character and marks (never a control: a blank instead).
void AppendGlyph(std::string& out, const Cell& cell);

}  // namespace spw
