#pragma once
#include <cstdint>
#include <vector>

namespace spw {

// One text cell: a code page 437 character and a PC attribute (bits 0-3 foreground,
// 4-6 background, 7 blink).
struct Cell {
  uint8_t Ch = ' ';
  uint8_t Attr = 0x07;
  bool operator==(const Cell&) const = default;
};

enum class CursorShape { Hidden, Underline, Block };

// What the backend shows: the whole screen, the cursor and the mouse pointer cell.
struct ScreenFrame {
  int Columns = 80;                 // 80, or 40 in text mode 1
  int Rows = 25;
  const Cell* Cells = nullptr;      // Columns x Rows, row by row
  int CursorCol = 1, CursorRow = 1; // 1-based
  CursorShape Cursor = CursorShape::Underline;
  bool PointerVisible = false;
  int PointerCol = 1, PointerRow = 1;
};

// A decoded input event: a PC key (character, scan code) or a mouse report.
struct InputEvent {
  enum class Kind { None, Key, Mouse } Type = Kind::None;
  uint8_t Char = 0;     // key: character (0 for extended keys)
  uint8_t Scan = 0;     // key: PC scan code
  int Col = 1, Row = 1; // mouse: 1-based console cell of the report (the backend maps terminal columns)
  int Buttons = 0;      // mouse: buttons held after the event (1 left, 2 right, 4 middle)
};

// The narrow hardware interface the console reaches the terminal through.
class ConsoleBackend {
 public:
  virtual ~ConsoleBackend() = default;
  virtual void Present(const ScreenFrame& frame) = 0;
  // Waits up to timeoutMs (-1 forever, 0 poll) for the next event; false when none.
  virtual bool NextEvent(InputEvent& ev, int timeoutMs) = 0;
  virtual void Bell() = 0;
  virtual void Sleep(int ms) = 0;
  virtual bool HasMouse() const = 0;
  // Puts the terminal back as it was (alternate screen left, modes reset). Idempotent.
  virtual void Restore() = 0;
};

// The do-nothing console: shows nothing, never has input.
class NullBackend : public ConsoleBackend {
 public:
  void Present(const ScreenFrame&) override {}
  bool NextEvent(InputEvent&, int) override { return false; }
  void Bell() override {}
  void Sleep(int) override {}
  bool HasMouse() const override { return false; }
  void Restore() override {}
};

}  // namespace spw
