#include "platform/console/frame_renderer.h"

#include <algorithm>
#include <array>

#include "platform/console/row_fold.h"
#include "platform/dos/display_text.h"
#include "platform/dos/code_page.h"

namespace spw {
namespace {

constexpr uint8_t kPointerXor = 0x77;
// PC colour number -> ANSI colour number (PC: blue 1, green 2, cyan 3, red 4 ...).
constexpr int kAnsiOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

std::string Utf8Of(char32_t u) {
  std::string s;
  if (u < 0x80) {
    s.push_back(static_cast<char>(u));
  } else if (u < 0x800) {
    s.push_back(static_cast<char>(0xC0 | (u >> 6)));
    s.push_back(static_cast<char>(0x80 | (u & 0x3F)));
  } else if (u < 0x10000) {
    s.push_back(static_cast<char>(0xE0 | (u >> 12)));
    s.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
    s.push_back(static_cast<char>(0x80 | (u & 0x3F)));
  } else {
    s.push_back(static_cast<char>(0xF0 | (u >> 18)));
    s.push_back(static_cast<char>(0x80 | ((u >> 12) & 0x3F)));
    s.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
    s.push_back(static_cast<char>(0x80 | (u & 0x3F)));
  }
  return s;
}

std::array<std::string, 256> BuildGlyphs() {
  std::array<std::string, 256> glyphs;
  for (int c = 0; c < 256; ++c) {
    char32_t u = UnicodeOf437(static_cast<uint8_t>(c));
    bool control = u < 0x20 || (u >= 0x7F && u < 0xA0) || u > 0xFFFF;
    glyphs[c] = control ? std::string(" ") : Utf8Of(u);
  }
  return glyphs;
}

// A character that takes two terminal columns (the code page 437 glyphs, all below U+1100 or
// among the box and block characters, never do).
bool IsWide(char32_t u) {
  if (u < 0x1100 || (u >= 0x2500 && u < 0x2600) || u == kWideRight) return false;
  return CharColumns(u) == 2;
}

std::string MoveTo(int row, int col) {
  return "\x1b[" + std::to_string(row) + ";" + std::to_string(col) + "H";
}

}  // namespace

void AppendGlyph(std::string& out, const Cell& cell) {
  const char32_t u = cell.Ch;
  // Nothing of the data is ever a control: the cells hold glyphs; a stray half or code is a blank.
  if (u < 0x20 || (u >= 0x7F && u < 0xA0) || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) {
    out += ' ';
    return;
  }
  out += Utf8Of(u);
  for (char32_t m : cell.Marks)
    if (m >= 0x300 && m <= 0x10FFFF) out += Utf8Of(m);
}

const std::string& GlyphOf437(uint8_t ch) {
  static const std::array<std::string, 256> glyphs = BuildGlyphs();
  return glyphs[ch];
}

std::string SgrOfAttribute(uint8_t attr) {
  int fore = attr & 0x0F;
  int back = (attr >> 4) & 0x07;
  std::string s = "\x1b[0;";
  s += std::to_string((fore < 8 ? 30 : 90) + kAnsiOfPc[fore & 7]);
  // The blink bit shows as a bright background, as a PC set to bright backgrounds showed it:
  // terminals blink slowly, or not at all, or blink the whole cell black.
  s += ";" + std::to_string((attr & 0x80 ? 100 : 40) + kAnsiOfPc[back]);
  return s + "m";
}

std::string WindowSizeRequest(int cols, int rows) {
  return "\x1b[8;" + std::to_string(rows) + ";" + std::to_string(cols) + "t";
}

std::string TerminalSetupSequence(bool mouse) {
  std::string s = "\x1b[?1049h\x1b[0m\x1b[H\x1b[2J";
  if (mouse) s += "\x1b[?1003h\x1b[?1006h";
  return s;
}

// Ends a synchronized update first: a signal may come between a frame's begin and end. The
// alternate screen is cleared before it is left: a terminal resized meanwhile may carry
// its rows over to the shell's screen.
std::string TerminalResetSequence() {
  return "\x1b[?2026l\x1b[?1016l\x1b[?1006l\x1b[?1003l\x1b[?1002l\x1b[?1000l\x1b[0m\x1b[0 q\x1b[?25h"
         "\x1b[H\x1b[2J\x1b[?1049l";
}

void FrameRenderer::SetTerminalSize(int cols, int rows) {
  termCols_ = cols;
  termRows_ = rows;
  valid_ = false;
  noticeShown_ = false;
}

void FrameRenderer::Invalidate() {
  valid_ = false;
  noticeShown_ = false;
  attrNow_ = rowNow_ = colNow_ = cursorShapeNow_ = cursorVisibleNow_ = -1;
}

std::vector<std::string> TooSmallNoticeLines(int cols, int rows) {
  // A size such as "80 x 25" stays on one line: its blanks are kKeptBlank while wrapping.
  constexpr char kKeptBlank = '\x01';
  const auto size = [&](int c, int r) { return std::to_string(c) + kKeptBlank + 'x' + kKeptBlank + std::to_string(r); };
  const std::string sentences[] = {
      "Terminal too small: " + size(kTerminalColumnsNeeded, kTerminalRowsNeeded) + " needed, this one is " +
          size(cols, rows) + ".",
      "Enlarge the window to at least 80 columns and 24 rows.",
  };
  const size_t width = static_cast<size_t>(std::max(cols, 1));
  std::vector<std::string> lines;
  for (const std::string& sentence : sentences) {
    std::string line;
    size_t at = 0;
    while (at < sentence.size()) {
      size_t end = sentence.find(' ', at);
      if (end == std::string::npos) end = sentence.size();
      std::string word = sentence.substr(at, end - at);
      at = end + 1;
      if (!line.empty() && line.size() + 1 + word.size() > width) {
        lines.push_back(line);
        line.clear();
      }
      for (; word.size() > width; word.erase(0, width)) lines.push_back(word.substr(0, width));
      line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty()) lines.push_back(line);
  }
  if (lines.size() > static_cast<size_t>(std::max(rows, 1))) lines.resize(static_cast<size_t>(std::max(rows, 1)));
  for (std::string& line : lines) std::replace(line.begin(), line.end(), kKeptBlank, ' ');
  return lines;
}

std::string FrameRenderer::Render(const ScreenFrame& frame) {
  std::string out;
  if (termCols_ < kTerminalColumnsNeeded || termRows_ < kTerminalRowsNeeded) {
    if (!noticeShown_) {
      out = "\x1b[0m\x1b[?25l\x1b[2J";
      const std::vector<std::string> lines = TooSmallNoticeLines(termCols_, termRows_);
      for (size_t i = 0; i < lines.size(); ++i) out += MoveTo(static_cast<int>(i) + 1, 1) + lines[i];
      noticeShown_ = true;
      valid_ = false;
      attrNow_ = rowNow_ = colNow_ = cursorVisibleNow_ = -1;
    }
    return out;
  }
  const int folded = frame.Rows == termRows_ + 1 ? RowToLeaveOut(frame, folded_) : 0;
  if (folded != folded_) valid_ = false;  // the rows below it move
  folded_ = folded;
  RenderCells(frame, out);
  RenderCursor(frame, out);
  return out;
}

void FrameRenderer::RenderCells(const ScreenFrame& frame, std::string& out) {
  size_t count = static_cast<size_t>(frame.Columns * frame.Rows);
  bool whole = !valid_ || shownColumns_ != frame.Columns || shown_.size() != count;
  if (whole) {
    out += "\x1b[0m\x1b[2J";
    attrNow_ = rowNow_ = colNow_ = -1;
    shown_.assign(count, Cell{});
  }
  int scale = frame.Columns == 40 ? 2 : 1;
  for (int r = 1; r <= frame.Rows; ++r) {
    const int termRow = TerminalRowOf(r, folded_);
    if (termRow == 0 || termRow > termRows_) continue;
    for (int c = 1; c <= frame.Columns; ++c) {
      size_t i = static_cast<size_t>((r - 1) * frame.Columns + c - 1);
      Cell cell = frame.Cells[i];
      if (frame.PointerVisible && r == frame.PointerRow && c == frame.PointerCol) cell.Attr ^= kPointerXor;
      // The right half of a wide character comes with its left half.
      // A half left alone (a screen written cell by cell) is a blank.
      const bool pairedRight = c < frame.Columns && frame.Cells[i + 1].Ch == kWideRight;
      const bool wide = pairedRight && IsWide(cell.Ch);
      if (cell.Ch == kWideRight && c > 1 && IsWide(frame.Cells[i - 1].Ch)) continue;
      if (!wide && IsWide(cell.Ch)) cell.Ch = ' ';
      if (!whole && cell == shown_[i] && !(wide && frame.Cells[i + 1] != shown_[i + 1])) continue;
      int termCol = (c - 1) * scale + 1;
      const int columns = (wide ? 2 : 1) * scale;
      if (termCol + columns - 1 > termCols_) continue;
      shown_[i] = cell;
      if (wide) shown_[i + 1] = frame.Cells[i + 1];
      if (rowNow_ != termRow || colNow_ != termCol) out += MoveTo(termRow, termCol);
      if (attrNow_ != cell.Attr) {
        out += SgrOfAttribute(cell.Attr);
        attrNow_ = cell.Attr;
      }
      AppendGlyph(out, cell);
      if (scale == 2) out += wide ? "  " : " ";
      rowNow_ = termRow;
      colNow_ = termCol + columns;
      if (colNow_ > termCols_) rowNow_ = colNow_ = -1;  // pending wrap: position unknown
    }
  }
  valid_ = true;
  shownColumns_ = frame.Columns;
}

void FrameRenderer::RenderCursor(const ScreenFrame& frame, std::string& out) {
  const int cursorRow = TerminalRowOf(frame.CursorRow, folded_);
  bool visible = frame.Cursor != CursorShape::Hidden && cursorRow != 0;
  if (visible) {
    int scale = frame.Columns == 40 ? 2 : 1;
    int termCol = (frame.CursorCol - 1) * scale + 1;
    if (rowNow_ != cursorRow || colNow_ != termCol) out += MoveTo(cursorRow, termCol);
    rowNow_ = cursorRow;
    colNow_ = termCol;
    int shape = frame.Cursor == CursorShape::Block ? 1 : 3;  // blinking block, blinking underline
    if (cursorShapeNow_ != shape) {
      out += "\x1b[" + std::to_string(shape) + " q";
      cursorShapeNow_ = shape;
    }
  }
  if (cursorVisibleNow_ != static_cast<int>(visible)) {
    out += visible ? "\x1b[?25h" : "\x1b[?25l";
    cursorVisibleNow_ = visible;
  }
}

}  // namespace spw
