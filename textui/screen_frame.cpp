#include "textui/screen_frame.h"

#include "platform/console/console.h"

namespace spw {

namespace {

constexpr int kBottomRow = 25;
constexpr size_t kBottomLineWidth = 79;  // column 80 is never written, so nothing scrolls

struct FrameChars {
  char TopLeft, TopRight, BottomLeft, BottomRight, Horizontal, Vertical;
};

constexpr FrameChars kSingleFrame = {'\xDA', '\xBF', '\xC0', '\xD9', '\xC4', '\xB3'};
constexpr FrameChars kDoubleFrame = {'\xC9', '\xBB', '\xC8', '\xBC', '\xCD', '\xBA'};

void WriteAt(TextScreen& screen, int col, int row, const std::string& text) {
  screen.GotoCell(col, row);
  screen.Write(text);
}

// True when (col, row) is the last cell of the screen and the whole screen is the text
// window: a write there would scroll the window.
bool IsScreensLastCell(TextScreen& screen, int col, int row) {
  if (col != screen.Columns() || row != kBottomRow) return false;
  screen.GotoCell(col, row);
  return screen.CursorCol() == col && screen.CursorRow() == row;
}

void DrawFrame(TextScreen& screen, int x1, int y1, int x2, int y2, const FrameChars& f) {
  if (x2 <= x1 || y2 <= y1) return;
  const std::string line(static_cast<size_t>(x2 - x1 - 1), f.Horizontal);
  WriteAt(screen, x1, y1, std::string(1, f.TopLeft) + line + f.TopRight);
  for (int row = y1 + 1; row < y2; ++row) {
    WriteAt(screen, x1, row, std::string(1, f.Vertical));
    WriteAt(screen, x2, row, std::string(1, f.Vertical));
  }
  WriteAt(screen, x1, y2, std::string(1, f.BottomLeft) + line);
  if (IsScreensLastCell(screen, x2, y2)) {
    screen.WriteAttrText(x2, y2, std::string(1, f.BottomRight), 1, screen.Foreground(), screen.Background());
  } else {
    WriteAt(screen, x2, y2, std::string(1, f.BottomRight));
  }
}

}  // namespace

ServiceColors ServiceColorsFor(bool monochrome) {
  if (monochrome) return ServiceColors{7, 0, 0, 7};
  return ServiceColors{11, 1, 1, 7};
}

void BottomLine(TextScreen& screen, const ServiceColors& colors, const std::string& text) {
  std::string line = text.substr(0, kBottomLineWidth);
  line.resize(kBottomLineWidth, ' ');
  screen.WriteAttrText(1, kBottomRow, line, static_cast<int>(kBottomLineWidth), colors.HighFg, colors.HighBg);
  screen.SetForeground(colors.NormalFg);
  screen.SetBackground(colors.NormalBg);
}

void SingleBox(TextScreen& screen, int x1, int y1, int x2, int y2) { DrawFrame(screen, x1, y1, x2, y2, kSingleFrame); }

void DoubleBox(TextScreen& screen, int x1, int y1, int x2, int y2) { DrawFrame(screen, x1, y1, x2, y2, kDoubleFrame); }

}  // namespace spw
