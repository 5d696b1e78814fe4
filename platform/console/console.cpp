#include "platform/console/console.h"

#include <algorithm>
#include <stdexcept>

#include "platform/console/mouse_cells.h"
#include "platform/console/pc_keys.h"
#include "platform/dos/program_failure.h"

namespace spw {
namespace {

constexpr uint8_t kNormalAttr = 0x07;
constexpr int kInputEndedExitCode = 1;

uint8_t MakeAttr(int fore, int back) {
  return static_cast<uint8_t>(((back & 0x0F) << 4) | (fore & 0x8F));
}

}  // namespace

Console::Console(ConsoleBackend& backend)
    : backend_(backend), cells_(80 * kRows), mousePresent_(backend.HasMouse()) {
  mouse_.X = 320;
  mouse_.Y = 96;
}

// ---- Text window and output -------------------------------------------------------------

void Console::SetWindow(int x1, int y1, int x2, int y2) {
  x1 = std::max(x1, 1);
  y1 = std::max(y1, 1);
  x2 = std::min(x2, Columns());
  y2 = std::min(y2, kRows);
  if (x1 > x2 || y1 > y2) return;  // an empty window is refused, as the DOS console did
  winX1_ = x1;
  winY1_ = y1;
  winX2_ = x2;
  winY2_ = y2;
  curCol_ = x1;
  curRow_ = y1;
}

void Console::ClearWindow() {
  for (int r = winY1_; r <= winY2_; ++r)
    for (int c = winX1_; c <= winX2_; ++c) At(c, r) = Cell{' ', attr_};
  curCol_ = winX1_;
  curRow_ = winY1_;
}

void Console::ClearToLineEnd() {
  for (int c = curCol_; c <= winX2_; ++c) At(c, curRow_) = Cell{' ', attr_};
}

void Console::GotoCell(int col, int row) {
  int c = winX1_ + col - 1;
  int r = winY1_ + row - 1;
  if (col < 1 || row < 1 || c > winX2_ || r > winY2_) return;  // outside the window: ignored
  curCol_ = c;
  curRow_ = r;
}

int Console::CursorCol() const { return curCol_ - winX1_ + 1; }
int Console::CursorRow() const { return curRow_ - winY1_ + 1; }

void Console::Write(const std::string& text) {
  for (char c : text) PutChar(static_cast<uint8_t>(c));
}

void Console::WriteLine(const std::string& text) { Write(text + "\r\n"); }

void Console::WriteGlyphs(const std::string& text) {
  for (char c : text) PutGlyph(static_cast<uint8_t>(c));
}

void Console::PutChar(uint8_t ch) {
  switch (ch) {
    case 0x07: backend_.Bell(); return;
    case 0x08: if (curCol_ > winX1_) --curCol_; return;
    case 0x0A: LineFeed(); return;
    case 0x0D: curCol_ = winX1_; return;
    default: PutGlyph(ch); return;
  }
}

void Console::PutGlyph(uint8_t ch) {
  At(curCol_, curRow_) = Cell{ch, attr_};
  if (++curCol_ > winX2_) {  // past the window's right edge: on to the next line at once
    curCol_ = winX1_;
    LineFeed();
  }
}

void Console::LineFeed() {
  if (curRow_ < winY2_) {
    ++curRow_;
  } else {
    ScrollWindowUp();
  }
}

void Console::ScrollWindowUp() {
  for (int r = winY1_; r < winY2_; ++r)
    for (int c = winX1_; c <= winX2_; ++c) At(c, r) = At(c, r + 1);
  for (int c = winX1_; c <= winX2_; ++c) At(c, winY2_) = Cell{' ', attr_};
}

void Console::SetForeground(int color) { attr_ = static_cast<uint8_t>((attr_ & 0x70) | (color & 0x8F)); }
void Console::SetBackground(int color) { attr_ = static_cast<uint8_t>((attr_ & 0x8F) | ((color & 7) << 4)); }
int Console::Foreground() const { return attr_ & 0x8F; }
int Console::Background() const { return (attr_ >> 4) & 7; }

// ---- Sound and time -----------------------------------------------------------------------

void Console::Tone(int hz) {
  if (hz <= 0) {
    ToneOff();
    return;
  }
  if (!toneOn_) backend_.Bell();  // one ring per beep, however often the pitch changes
  toneOn_ = true;
}

void Console::ToneOff() { toneOn_ = false; }

void Console::Pause(int ms) {
  Flush();
  if (ms > 0) backend_.Sleep(ms);
}

// ---- Keyboard -----------------------------------------------------------------------------

bool Console::TakeEvent(const InputEvent& ev) {
  if (ev.Type == InputEvent::Kind::Key) {
    keys_.emplace_back(ev.Char, ev.Scan);
    return true;
  }
  if (ev.Type == InputEvent::Kind::Mouse) {
    int before = mouse_.Buttons;
    bool shown = PointerShown();
    HandleMouse(ev);
    if (shown) Flush();  // the pointer follows the mouse
    return mouse_.Buttons != before;
  }
  if (IsWheel(ev) && mousePresent_) {
    bool shown = PointerShown();
    HandleMouse(MouseEvent(ev.Col, ev.Row, mouse_.Buttons));  // the pointer is where the wheel turned
    if (shown) Flush();
    wheelSteps_ += ev.Type == InputEvent::Kind::WheelDown ? 1 : -1;
    return true;
  }
  return false;
}

void Console::Poll() {
  Flush();
  InputEvent ev;
  // One key or one button change per poll, so that events keep their order for the caller.
  while (backend_.NextEvent(ev, 0)) {
    if (TakeEvent(ev)) break;
  }
}

void Console::WaitForKey() {
  Flush();
  while (!KeyQueued()) {
    InputEvent ev;
    if (!backend_.NextEvent(ev, -1)) throw Fatal{{}, kInputEndedExitCode};  // input has ended
    TakeEvent(ev);
  }
}

std::pair<uint8_t, uint8_t> Console::TakeKey() {
  auto& queue = keys_.empty() ? typeAhead_ : keys_;
  auto key = queue.front();
  queue.pop_front();
  return key;
}

bool Console::WaitForInput(int timeoutMs) {
  Flush();
  InputEvent ev;
  if (!backend_.NextEvent(ev, timeoutMs)) return false;
  TakeEvent(ev);
  return true;
}

bool Console::KeyWaiting() {
  if (pendingScan_ >= 0) return true;
  if (!KeyQueued()) Poll();
  return KeyQueued();
}

uint8_t Console::ReadKeyChar() {
  if (pendingScan_ >= 0) {
    auto s = static_cast<uint8_t>(pendingScan_);
    pendingScan_ = -1;
    return s;
  }
  WaitForKey();
  auto [ch, scanCode] = TakeKey();
  if (ch == 0) pendingScan_ = scanCode;
  return ch;
}

void Console::ReadKeyWithScan(uint8_t& ch, uint8_t& scanCode) {
  WaitForKey();
  std::tie(ch, scanCode) = TakeKey();
}

std::string Console::StuffKeys(const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (typeAhead_.size() >= kTypeAheadKeys) return text.substr(i);
    auto ch = static_cast<uint8_t>(text[i]);
    typeAhead_.emplace_back(ch, ScanCodeOfChar(ch));
  }
  return {};
}

// ---- Regions and attributes ---------------------------------------------------------------

namespace {
struct Rect {
  int L, T, R, B;
  bool Empty() const { return L > R || T > B; }
};
Rect ClampRect(int left, int top, int right, int bottom, int cols, int rows) {
  return {std::max(left, 1), std::max(top, 1), std::min(right, cols), std::min(bottom, rows)};
}
}  // namespace

void Console::SaveRegion(int left, int top, int right, int bottom, std::vector<uint8_t>& buffer) const {
  buffer.clear();
  Rect r = ClampRect(left, top, right, bottom, Columns(), kRows);
  if (r.Empty()) return;
  buffer.reserve(static_cast<size_t>((r.R - r.L + 1) * (r.B - r.T + 1) * 2));
  for (int row = r.T; row <= r.B; ++row)
    for (int col = r.L; col <= r.R; ++col) {
      buffer.push_back(At(col, row).Ch);
      buffer.push_back(At(col, row).Attr);
    }
}

void Console::RestoreRegion(int left, int top, int right, int bottom, const std::vector<uint8_t>& buffer) {
  Rect r = ClampRect(left, top, right, bottom, Columns(), kRows);
  if (r.Empty()) return;
  size_t i = 0;
  for (int row = r.T; row <= r.B; ++row)
    for (int col = r.L; col <= r.R; ++col) {
      if (i + 2 > buffer.size()) return;  // a short buffer restores what it holds
      At(col, row) = Cell{buffer[i], buffer[i + 1]};
      i += 2;
    }
}

void Console::PaintAttributes(int col, int row, int count, int fore, int back) {
  if (col < 1 || row < 1 || col > Columns() || row > kRows) return;
  uint8_t attr = MakeAttr(fore, back);
  size_t start = static_cast<size_t>((row - 1) * Columns() + col - 1);
  for (size_t i = start; i < cells_.size() && static_cast<long>(i - start) < count; ++i) cells_[i].Attr = attr;
}

void Console::WriteAttrText(int col, int row, const std::string& text, int count, int fore, int back) {
  if (col < 1 || row < 1 || col > Columns() || row > kRows) return;
  uint8_t attr = MakeAttr(fore, back);
  size_t n = std::min(text.size(), static_cast<size_t>(std::max(count, 0)));
  size_t start = static_cast<size_t>((row - 1) * Columns() + col - 1);
  for (size_t k = 0; k < n && start + k < cells_.size(); ++k)
    cells_[start + k] = Cell{static_cast<uint8_t>(text[k]), attr};
}

void Console::ReadCellAtCursor(uint8_t& ch, int& fore, int& back) const {
  const Cell& cell = At(curCol_, curRow_);
  ch = cell.Ch;
  fore = cell.Attr & 0x0F;
  back = (cell.Attr >> 4) & 0x0F;
}

// ---- Cursor and modes ---------------------------------------------------------------------

void Console::HideCursor() { shape_ = CursorShape::Hidden; }

void Console::ShowCursor() { shape_ = lastVisibleShape_; }

void Console::SetCursorShape(CursorShape shape) {
  shape_ = shape;
  if (shape != CursorShape::Hidden) lastVisibleShape_ = shape;
}

CursorShape Console::CursorShapeNow() const { return shape_; }

void Console::SetTextMode(int mode) {
  mode_ = mode == 1 ? 1 : 3;
  cells_.assign(static_cast<size_t>(Columns() * kRows), Cell{' ', kNormalAttr});
  attr_ = kNormalAttr;
  winX1_ = winY1_ = 1;
  winX2_ = Columns();
  winY2_ = kRows;
  curCol_ = curRow_ = 1;
  SetCursorShape(CursorShape::Underline);  // a mode set gives the standard cursor
  mouse_.X = std::min(mouse_.X, PixelXOfColumn(Columns(), Columns()));
}

int Console::TextMode() const { return mode_; }
int Console::Columns() const { return mode_ == 1 ? 40 : 80; }
bool Console::IsMonochrome() const { return mono_; }
void Console::SetMonochrome(bool mono) { mono_ = mono; }

// ---- Mouse --------------------------------------------------------------------------------

int Console::MouseReset(int& buttons) {
  buttons = 0;
  if (!mousePresent_) return 1;
  buttons = 2;  // a terminal cannot tell how many buttons the mouse has
  pointerHidden_ = 1;
  for (auto& kind : events_)
    for (auto& ev : kind) ev = ButtonEventStatus{};
  wheelSteps_ = 0;
  mouse_.X = PixelXOfColumn(Columns() / 2 + 1, Columns());
  mouse_.Y = PixelYOfRow(kRows / 2 + 1);
  return 0;
}

int Console::HidePointer() {
  if (!mousePresent_) return 1;
  ++pointerHidden_;
  return 0;
}

int Console::ShowPointer() {
  if (!mousePresent_) return 1;
  if (pointerHidden_ > 0) --pointerHidden_;
  return 0;
}

int Console::MouseState(MouseStatus& status) {
  if (!mousePresent_) return 1;
  Poll();
  status = mouse_;
  return 0;
}

int Console::ButtonEvents(ButtonEventKind kind, int button, ButtonEventStatus& status) {
  int k = static_cast<int>(kind);
  if (!mousePresent_ || k < 0 || k > 1 || button < 0 || button >= kButtonCount) return 1;
  Poll();
  ButtonEventStatus& counter = events_[k][button];
  status = counter;
  status.Buttons = mouse_.Buttons;
  counter.Count = 0;
  return 0;
}

int Console::MouseWheel(int& steps) {
  steps = 0;
  if (!mousePresent_) return 1;
  Poll();
  steps = wheelSteps_;
  wheelSteps_ = 0;
  return 0;
}

int Console::PlacePointer(int col, int row) {
  if (!mousePresent_) return 1;
  col = std::clamp(col, 1, Columns());
  row = std::clamp(row, 1, kRows);
  mouse_.X = PixelXOfColumn(col, Columns());
  mouse_.Y = PixelYOfRow(row);
  return 0;
}

void Console::HandleMouse(const InputEvent& ev) {
  int col = std::clamp(ev.Col, 1, Columns());
  int row = std::clamp(ev.Row, 1, kRows);
  int x = PixelXOfColumn(col, Columns());
  int y = PixelYOfRow(row);
  int now = ev.Buttons & (kLeftBit | kRightBit | kMiddleBit);
  int pressed = now & ~mouse_.Buttons;
  int released = mouse_.Buttons & ~now;
  for (int b = 0; b < kButtonCount; ++b) {
    for (int k = 0; k < 2; ++k) {
      if (((k == 0 ? pressed : released) & ButtonBit(b)) == 0) continue;
      ButtonEventStatus& counter = events_[k][b];
      ++counter.Count;
      counter.X = x;
      counter.Y = y;
      counter.Report = MouseReport{ev.Col, ev.Row, ev.PixelX, ev.PixelY};
    }
  }
  mouse_ = MouseStatus{now, x, y};
}

// ---- Whole screen -------------------------------------------------------------------------

const Cell& Console::CellAt(int col, int row) const {
  if (col < 1 || row < 1 || col > Columns() || row > kRows) throw std::out_of_range("Console::CellAt");
  return At(col, row);
}

std::string Console::RowText(int row) const {
  std::string text;
  for (int c = 1; c <= Columns(); ++c) text.push_back(static_cast<char>(CellAt(c, row).Ch));
  return text;
}

void Console::Suspend() {
  Flush();
  backend_.Suspend();
}

void Console::Resume() {
  backend_.Resume();
  Flush();
}

void Console::Flush() {
  ScreenFrame frame;
  frame.Columns = Columns();
  frame.Rows = kRows;
  frame.Cells = cells_.data();
  frame.CursorCol = curCol_;
  frame.CursorRow = curRow_;
  frame.Cursor = shape_;
  frame.PointerVisible = PointerShown();
  const PointerCell pointer = CellOfPixel(mouse_.X, mouse_.Y, Columns());
  frame.PointerCol = pointer.Col;
  frame.PointerRow = pointer.Row;
  backend_.Present(frame);
}

}  // namespace spw
