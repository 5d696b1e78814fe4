#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/console/console_backend.h"
#include "platform/console/mouse_cells.h"

namespace spw {

// Mouse figures in the DOS driver's virtual pixels (platform/console/mouse_cells.h holds the
// button numbers and bits and the rule between pixels and cells).
struct MouseStatus {
  int Buttons = 0;   // 1 left, 2 right, 4 middle
  int X = 0, Y = 0;  // the top-left pixel of the pointer's cell
};

// The terminal's own report of a mouse event: its cell (1-based, not limited to the console's
// screen) and pixel (0-based, -1 without pixel reports), for pictures that cover the terminal.
struct MouseReport {
  int Col = 1, Row = 1;
  int PixelX = -1, PixelY = -1;
};

struct ButtonEventStatus {
  int Buttons = 0;   // buttons held now
  int Count = 0;     // presses (or releases) since the last query of that kind and button
  int X = 0, Y = 0;  // position of the last one
  MouseReport Report;  // the last one as the terminal reported it
};

enum class ButtonEventKind { Presses = 0, Releases = 1 };

// The 80 x 25 (40 x 25) cell screen with text window, cursor, colours, keyboard and mouse.
// All drawing goes into the cell buffer; Flush() (called by every wait for input, every
// poll of the keyboard or mouse, and by Pause) hands the screen to the backend.
// Coordinates are 1-based.
//
// Text output works as the DOS console's window does: CR, LF, BS and BEL act (LF moves down
// without returning), every other byte is a glyph; writing the window's last column moves on
// to the next line at once, and past the last line the window scrolls up (so writing the
// bottom-right cell of a window scrolls it). GotoCell outside the window is ignored; an
// empty SetWindow is ignored. ClearWindow, ClearToLineEnd and the scrolled-in line use the
// current colours.
//
// Keys: ReadKeyWithScan and ReadKeyChar return what the BIOS's standard read returns: an
// extended key has character 00h with its scan code, the grey cursor and editing keys too
// (never E0h), so callers compare scan codes and test the character for 0. Keys queued by
// StuffKeys are read after the keys already typed, by the program itself first if it reads
// the keyboard again, else handed to the shell at the end (type_ahead.h). When the backend's
// input has ended for good (no terminal), a wait for a key ends the program (exit code 1).
//
// Mouse: present when the backend has one; events come as the backend reports them, one
// key or button change per poll. The pointer is drawn by the backend over the cells (never
// in them), shown while the hide count is 0 (1 after MouseReset).
class Console {
 public:
  explicit Console(ConsoleBackend& backend);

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
  // line movement): the form for data such as file names.
  void WriteGlyphs(const std::string& text);
  void SetForeground(int color);                    // 0-15, +128 blinks
  void SetBackground(int color);                    // 0-7 (higher values use their low 3 bits)
  // Foreground() gives the colour with the blink bit (+128); Background() 0-7.
  int Foreground() const;
  int Background() const;

  // Sound and time.
  void Tone(int hz);
  void ToneOff();
  void Pause(int ms);

  // Keyboard. ReadKeyChar: extended keys give 0, then the scan code on the next call.
  bool KeyWaiting();
  // Waits up to timeoutMs for the next key or mouse event and takes it in as a poll does (a
  // key is then waiting; a mouse report moves the pointer and counts its buttons); false when
  // none came. Keys already waiting do not end the wait (a loop that reads keys reads them
  // before it waits; one that does not, such as a wait for a button's release, must not
  // spin on them). Polling loops call it when a pass found nothing to do, so that they wait
  // for the user instead of spinning.
  bool WaitForInput(int timeoutMs);
  uint8_t ReadKeyChar();
  void ReadKeyWithScan(uint8_t& ch, uint8_t& scan);
  // Queues the characters as typed keys (15 places); returns the rest from the first
  // character that did not fit.
  std::string StuffKeys(const std::string& text);
  const std::deque<std::pair<uint8_t, uint8_t>>& TypeAhead() const { return typeAhead_; }

  // Regions and attributes (screen coordinates). Buffers hold (char, attr) pairs row by row.
  // The attribute of (fore, back) is back * 16 + fore (a background of 8-15 sets the blink
  // bit); ReadCellAtCursor splits it the same way (fore 0-15, back 0-15). WriteAttrText
  // writes the first count characters of text, running on into the next rows like
  // PaintAttributes and stopping at the screen's end.
  void SaveRegion(int left, int top, int right, int bottom, std::vector<uint8_t>& buffer) const;
  void RestoreRegion(int left, int top, int right, int bottom, const std::vector<uint8_t>& buffer);
  void PaintAttributes(int col, int row, int count, int fore, int back);
  void WriteAttrText(int col, int row, const std::string& text, int count, int fore, int back);
  void ReadCellAtCursor(uint8_t& ch, int& fore, int& back) const;

  // Cursor.
  void HideCursor();
  void ShowCursor();                    // previous visible shape
  void SetCursorShape(CursorShape shape);
  CursorShape CursorShapeNow() const;

  // Modes.
  void SetTextMode(int mode);           // 1 = 40x25, 3 = 80x25; clears the screen
  int TextMode() const;
  int Columns() const;                  // 80 or 40
  bool IsMonochrome() const;
  void SetMonochrome(bool mono);

  // Mouse. Without a mouse every operation returns non-zero and does nothing.
  int MouseReset(int& buttons);         // 0 when present
  int HidePointer();
  int ShowPointer();
  int MouseState(MouseStatus& status);
  int ButtonEvents(ButtonEventKind kind, int button, ButtonEventStatus& status);
  // The steps the wheel turned since the last call (or MouseReset): negative when turned up
  // (away from the user), positive down. Each step is an input event of its own: it ends a
  // poll and a WaitForInput, and moves the pointer to where it turned.
  int MouseWheel(int& steps);
  int PlacePointer(int col, int row);

  // Whole-screen access for tests and for the backends.
  const Cell& CellAt(int col, int row) const;  // screen coordinates
  std::string RowText(int row) const;          // code page 437 characters of one row
  void Flush();                                // hand the screen to the backend
  ConsoleBackend& Backend() { return backend_; }  // for the graphics presenter
  // Around running a child program on the terminal: Suspend hands the terminal over,
  // Resume takes it back and shows the screen again.
  void Suspend();
  void Resume();

 private:
  static constexpr int kRows = 25;
  static constexpr size_t kTypeAheadKeys = 15;
  Cell& At(int col, int row) { return cells_[static_cast<size_t>((row - 1) * Columns() + col - 1)]; }
  const Cell& At(int col, int row) const {
    return cells_[static_cast<size_t>((row - 1) * Columns() + col - 1)];
  }
  void Poll();
  void WaitForKey();
  bool KeyQueued() const { return !keys_.empty() || !typeAhead_.empty(); }
  std::pair<uint8_t, uint8_t> TakeKey();
  bool TakeEvent(const InputEvent& ev);  // true when the event should end a poll
  void HandleMouse(const InputEvent& ev);
  void PutChar(uint8_t ch);
  void PutGlyph(uint8_t ch);
  void LineFeed();
  void ScrollWindowUp();
  bool PointerShown() const { return mousePresent_ && pointerHidden_ == 0; }

  ConsoleBackend& backend_;
  std::vector<Cell> cells_;
  int mode_ = 3;
  int winX1_ = 1, winY1_ = 1, winX2_ = 80, winY2_ = 25;
  int curCol_ = 1, curRow_ = 1;   // screen coordinates
  uint8_t attr_ = 0x07;
  CursorShape shape_ = CursorShape::Underline;
  CursorShape lastVisibleShape_ = CursorShape::Underline;
  bool mono_ = false;
  bool toneOn_ = false;
  bool mousePresent_ = false;
  int pointerHidden_ = 1;         // hide count; shown when 0
  MouseStatus mouse_;
  ButtonEventStatus events_[2][kButtonCount];  // presses and releases of the left, right and middle buttons
  int wheelSteps_ = 0;            // MouseWheel's count
  std::deque<std::pair<uint8_t, uint8_t>> keys_;       // decoded keys waiting
  std::deque<std::pair<uint8_t, uint8_t>> typeAhead_;  // StuffKeys queue (15)
  int pendingScan_ = -1;          // ReadKeyChar's second half
};

}  // namespace spw
