#pragma once
#include <chrono>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/console/console_backend.h"

namespace spw {

class Console;

enum class ProgressRefresh {
  EveryLine,  // the screen shows each line as it is added
  Throttled,  // the screen is brought up to date at most every 50 ms, and by Show
};

// The scrolling list of the title screen's progress panel. Lines are written the way the
// console writes text in a window (wrapping at the right edge, scrolling at the bottom, new
// rows in the colours of the moment), but every byte shows as its glyph. The area keeps
// only the lines that can still be seen, so a throttled area draws exactly what writing
// every line would have drawn.
class ProgressArea {
 public:
  ProgressArea(Console& con, int left, int top, int right, int bottom, int fg, int bg,
               ProgressRefresh refresh);

  void Clear();                                         // blank, in the area's colours
  void AddLine(const std::string& text);                // in the area's colours
  void AddLine(const std::string& text, int fg, int bg);
  bool Due() const;                                     // a throttled redraw is due
  void Show();                                          // draw now and hand to the terminal

 private:
  struct Line {
    std::string Text;
    uint8_t Attr;
  };
  void Render();
  void Put(uint8_t ch, uint8_t attr);
  void LineFeed(uint8_t attr);

  Console& con_;
  int left_, top_, width_, height_;
  uint8_t attr_;
  ProgressRefresh refresh_;
  std::deque<Line> lines_;    // the latest lines since the last Clear
  std::vector<Cell> grid_;
  int col_ = 0, row_ = 0;
  std::chrono::steady_clock::time_point lastShown_;
};

}  // namespace spw
