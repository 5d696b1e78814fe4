#pragma once
#include <string>

#include "platform/console/console_backend.h"
#include "platform/console/keyboard.h"
#include "platform/console/mouse_input.h"
#include "platform/console/text_screen.h"

namespace spw {

// The console: the cell screen, the keyboard and the mouse on one backend. Code that only
// draws takes the screen; the console itself hands the screen to the backend and takes in
// the backend's events. Flush() (called by every wait for input, every poll of the keyboard
// or mouse, and by Pause) hands the screen to the backend.
class Console final : private InputPump {
 public:
  explicit Console(ConsoleBackend& backend);
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  TextScreen& Screen() { return screen_; }
  const TextScreen& Screen() const { return screen_; }
  Keyboard& Keys() { return keys_; }
  const Keyboard& Keys() const { return keys_; }
  MouseInput& Mouse() { return mouse_; }

  // Waits up to timeoutMs for the next key or mouse event and takes it in as a poll does (a
  // key is then waiting; a mouse report moves the pointer and counts its buttons); false when
  // none came. Keys already waiting do not end the wait (a loop that reads keys reads them
  // before it waits; one that does not, such as a wait for a button's release, must not
  // spin on them). Polling loops call it when a pass found nothing to do, so that they wait
  // for the user instead of spinning.
  bool WaitForInput(int timeoutMs);

  // Sound and time.
  void Tone(int hz);
  void ToneOff();
  void Pause(int ms);
  int64_t Millis() const { return backend_.Millis(); }  // the backend's clock

  // 1 = 40x25, 3 = 80x25: clears the screen; the mouse pointer stays on its columns.
  void SetTextMode(int mode);
  // For a program that fills the terminal: the screen takes another size (80-column mode),
  // and the terminal's size in cells (false when unknown).
  void ResizeScreen(int cols, int rows);
  bool TerminalSize(int& cols, int& rows) const;

  void Flush();                                   // hand the screen to the backend
  ConsoleBackend& Backend() { return backend_; }  // for the graphics presenter
  // Around running a child program on the terminal: Suspend hands the terminal over,
  // Resume takes it back and shows the screen again.
  void Suspend();
  void Resume();

 private:
  void Poll() override;
  void WaitForKey() override;
  bool TakeEvent(const InputEvent& ev);  // true when the event should end a poll

  ConsoleBackend& backend_;
  TextScreen screen_;
  Keyboard keys_;
  MouseInput mouse_;
  bool toneOn_ = false;
};

}  // namespace spw
