#pragma once
#include <chrono>

namespace spw {

class Console;

// Long runs draw into the console's cells all the time; the cells are handed to the
// terminal at most every interval, so a fast walk is not slowed by the terminal.
class ScreenPacer {
 public:
  explicit ScreenPacer(Console& con, std::chrono::milliseconds interval = std::chrono::milliseconds(40))
      : con_(con), interval_(interval) {}
  // True when the interval has passed since the last flush.
  bool Due() const;
  void Flush();

 private:
  Console& con_;
  std::chrono::milliseconds interval_;
  std::chrono::steady_clock::time_point last_{};
};

}  // namespace spw
