#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/console/console_backend.h"
#include "platform/dos/display_text.h"

namespace spw {

// A saved region of the screen, cell by cell, row by row.
using SavedCells = std::vector<Cell>;

// A cell with its code page 437 character in Ch ("?" for a character it has not, for either
// half of a wide one and for a character with marks), without marks.
Cell CodePage437Cell(Cell cell);

// The 80 x 25 (40 x 25) cell screen: cells, text window, cursor, colours and display mode. A
// program that fills the terminal (the windowed tracker) resizes it in 80-column mode.
// All drawing goes into the cells; the console hands them to the backend. Coordinates are
// 1-based.
//
// Text output works as the DOS console's window does: CR, LF, BS and BEL act (LF moves down
// without returning), every other byte is a glyph; writing the window's last column moves on
// to the next line at once, and past the last line the window scrolls up (so writing the
// bottom-right cell of a window scrolls it). GotoCell outside the window is ignored; an
// empty SetWindow is ignored. ClearWindow, ClearToLineEnd and the scrolled-in line use the
// current colours.
class TextScreen {
 public:
  static constexpr int kRows = 25;

  // bell rings the terminal for a BEL written as text.
  explicit TextScreen(std::function<void()> bell);

  // Text window and output.
  void SetWindow(int x1, int y1, int x2, int y2);  // screen coordinates; clamped
  void ClearWindow();                               // background colour; homes the cursor
  void ClearToLineEnd();
  void GotoCell(int col, int row);                  // window-relative
  int CursorCol() const;                            // window-relative
  int CursorRow() const;
  void Write(const std::string& text);              // code page 437; CR, LF, BS, BEL act
  void WriteLine(const std::string& text = "");
  // Writes every byte as its code page 437 glyph (control codes included, no bell, no
  // line movement): the form for code page 437 data.
  void WriteGlyphs(const std::string& text);
  // Writes a UTF-8 text (a host name) as its glyphs (display_text.h): a wide character takes
  // two cells (one left at a window's last column goes on to the next line), combining
  // marks stay with their letter, nothing is a control.
  void WriteUtf8(const std::string& text);
  void SetForeground(int color);                    // 0-15, +128 blinks
  void SetBackground(int color);                    // 0-7 (higher values use their low 3 bits)
  // Foreground() gives the colour with the blink bit (+128); Background() 0-7.
  int Foreground() const;
  int Background() const;

  // Regions and attributes (screen coordinates). Buffers hold (char, attr) pairs row by row.
  // The attribute of (fore, back) is back * 16 + fore (a background of 8-15 sets the blink
  // bit); ReadCellAtCursor splits it the same way (fore 0-15, back 0-15). WriteAttrText
  // writes the first count characters of text, running on into the next rows like
  // PaintAttributes and stopping at the screen's end.
  void SaveRegion(int left, int top, int right, int bottom, SavedCells& buffer) const;
  void RestoreRegion(int left, int top, int right, int bottom, const SavedCells& buffer);
  void PaintAttributes(int col, int row, int count, int fore, int back);
  void WriteAttrText(int col, int row, const std::string& text, int count, int fore, int back);
  // A UTF-8 text in at most `columns` columns of that row from col (a wide character that
  // does not fit whole is left out, as are the characters after it).
  void WriteAttrUtf8(int col, int row, const std::string& text, int columns, int fore, int back);
  void ReadCellAtCursor(uint8_t& ch, int& fore, int& back) const;

  // Cursor.
  void HideCursor();
  void ShowCursor();                    // previous visible shape
  void SetCursorShape(CursorShape shape);
  CursorShape CursorShapeNow() const;

  // Modes. SetTextMode is the console's (the mouse follows the columns); the screen's own
  // part clears the cells and resets window, colours and cursor.
  void SetTextMode(int mode);           // 1 = 40x25, 3 = 80x25; clears the screen
  int TextMode() const;
  int Columns() const;                  // 80 or 40 (or as resized)
  int Rows() const;                     // 25 (or as resized)
  // Another size in 80-column mode: the screen is cleared as a mode set clears it.
  void Resize(int cols, int rows);
  bool IsMonochrome() const;
  void SetMonochrome(bool mono);

  // The row a terminal one row shorter than the screen leaves out, when it holds only
  // pattern (0: the console chooses, row_fold.h).
  void SetFoldRow(int row) { foldRow_ = row; }

  // Whole-screen access for tests and for the console (screen coordinates). CellAt and
  // RowText give the code page 437 view: each cell's code page 437 character ("?" for one
  // it has not, both halves of a wide one, a character with marks); CharCellAt the cell
  // itself, RowUtf8 the row's text as shown.
  Cell CellAt(int col, int row) const;
  const Cell& CharCellAt(int col, int row) const;
  std::string RowText(int row) const;
  std::string RowUtf8(int row) const;
  // The frame to present (without the pointer, which is the mouse's).
  ScreenFrame Frame() const;

 private:
  Cell& At(int col, int row) { return cells_[static_cast<size_t>((row - 1) * Columns() + col - 1)]; }
  const Cell& At(int col, int row) const {
    return cells_[static_cast<size_t>((row - 1) * Columns() + col - 1)];
  }
  size_t Index(int col, int row) const { return static_cast<size_t>((row - 1) * Columns() + col - 1); }
  static Cell CellOf(const Glyph& g, uint8_t attr);
  void Put(size_t index, const Cell& cell);  // keeps wide characters whole or gone
  void PutCell(const Cell& cell);            // at the cursor, moving on
  void PutChar(uint8_t ch);
  void PutGlyph(uint8_t ch);
  void LineFeed();
  void ScrollWindowUp();
  void Clear();

  std::function<void()> bell_;
  std::vector<Cell> cells_;
  int mode_ = 3;
  int cols_ = 80, rows_ = kRows;
  int winX1_ = 1, winY1_ = 1, winX2_ = 80, winY2_ = kRows;
  int curCol_ = 1, curRow_ = 1;   // screen coordinates
  uint8_t attr_ = 0x07;
  CursorShape shape_ = CursorShape::Underline;
  CursorShape lastVisibleShape_ = CursorShape::Underline;
  bool mono_ = false;
  int foldRow_ = 0;
};

}  // namespace spw
