#pragma once
#include <cstdint>
#include <deque>
#include <functional>

#include "platform/tv/event.h"

namespace spw {
class Console;
}

namespace spw::tv {

// Turns the console's keys and mouse state into framework events: a key press, the left
// button's press (a double click when it follows the last press on the same cell soon
// enough), moves while held or not, the release, and repeats while the button is held still.
class EventSource {
 public:
  // millis is the time in milliseconds (for double clicks and repeats).
  EventSource(Console& con, std::function<int64_t()> millis);

  // The next event when one is waiting; false otherwise.
  bool Poll(Event& e);
  // Waits a little for input (kIdleMs), or after a quiet minute until the next input; with
  // the button held, gives a repeat event after the repeat delay.
  bool Wait(Event& e);
  bool ButtonHeld() const { return buttons_ != 0; }

  static constexpr int kDoubleClickMs = 400;
  static constexpr int kRepeatMs = 50;
  static constexpr int kIdleMs = 100;
  static constexpr int kQuietRoundsBeforeSleep = 600;  // a minute

 private:
  void PollMouse();
  Event MouseAt(uint16_t what, int col, int row);
  Console& con_;
  std::function<int64_t()> millis_;
  std::deque<Event> queue_;
  int buttons_ = 0;
  Point where_{-1, -1};
  Point lastPress_{-1, -1};
  int64_t lastPressMs_ = -100000;
  int quietRounds_ = 0;
};

}  // namespace spw::tv
