#pragma once

#include "platform/console/console_backend.h"
#include "platform/console/input_pump.h"
#include "platform/console/mouse_cells.h"

namespace spw {

class TextScreen;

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

// The mouse driver: present when the backend has one; events come as the backend reports
// them, one button change per poll. The pointer is drawn by the backend over the cells
// (never in them), shown while the hide count is 0 (1 after MouseReset). Without a mouse
// every operation returns non-zero and does nothing.
class MouseInput {
 public:
  MouseInput(InputPump& pump, const TextScreen& screen, bool present);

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

  // For the console: an event that came in (true when it should end a poll: a button
  // changed, or the wheel turned), whether the pointer is shown and where.
  bool Take(const InputEvent& ev);
  bool PointerShown() const { return present_ && hidden_ == 0; }
  PointerCell Pointer() const;
  // After a mode change or a resize: the pointer stays on the screen.
  void FitScreen();

 private:
  void Move(const InputEvent& ev);

  InputPump& pump_;
  const TextScreen& screen_;
  bool present_;
  int hidden_ = 1;                // hide count; shown when 0
  MouseStatus status_;
  ButtonEventStatus events_[2][kButtonCount];  // presses and releases of the left, right and middle buttons
  int wheelSteps_ = 0;            // MouseWheel's count
};

}  // namespace spw
