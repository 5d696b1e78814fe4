#pragma once
#include <chrono>
#include <cstdint>
#include <optional>

namespace spw {

class Console;

// Long work draws into the console's cells all the time; the cells are handed to the
// terminal at most every interval, so a fast walk is not slowed by the terminal. The
// interval is measured on the console's clock (real time on a terminal, the headless
// console's virtual time in tests).
class ScreenPacer {
 public:
  explicit ScreenPacer(Console& con, std::chrono::milliseconds interval = std::chrono::milliseconds(40))
      : con_(con), interval_(interval) {}
  // True when the interval has passed since the last flush (or nothing was flushed yet).
  bool Due() const;
  void Flush();

 private:
  Console& con_;
  std::chrono::milliseconds interval_;
  std::optional<int64_t> lastMs_;
};

}  // namespace spw
