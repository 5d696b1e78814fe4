#include "platform/console/mouse_input.h"

#include <algorithm>

#include "platform/console/text_screen.h"

namespace spw {

MouseInput::MouseInput(InputPump& pump, const TextScreen& screen, bool present)
    : pump_(pump), screen_(screen), present_(present) {
  status_.X = 320;
  status_.Y = 96;
}

int MouseInput::MouseReset(int& buttons) {
  buttons = 0;
  if (!present_) return 1;
  buttons = 2;  // a terminal cannot tell how many buttons the mouse has
  hidden_ = 1;
  for (auto& kind : events_)
    for (auto& ev : kind) ev = ButtonEventStatus{};
  wheelSteps_ = 0;
  const int columns = screen_.Columns();
  status_.X = PixelXOfColumn(columns / 2 + 1, columns);
  status_.Y = PixelYOfRow(screen_.Rows() / 2 + 1);
  return 0;
}

int MouseInput::HidePointer() {
  if (!present_) return 1;
  ++hidden_;
  return 0;
}

int MouseInput::ShowPointer() {
  if (!present_) return 1;
  if (hidden_ > 0) --hidden_;
  return 0;
}

int MouseInput::MouseState(MouseStatus& status) {
  if (!present_) return 1;
  pump_.Poll();
  status = status_;
  return 0;
}

int MouseInput::ButtonEvents(ButtonEventKind kind, int button, ButtonEventStatus& status) {
  int k = static_cast<int>(kind);
  if (!present_ || k < 0 || k > 1 || button < 0 || button >= kButtonCount) return 1;
  pump_.Poll();
  ButtonEventStatus& counter = events_[k][button];
  status = counter;
  status.Buttons = status_.Buttons;
  counter.Count = 0;
  return 0;
}

int MouseInput::MouseWheel(int& steps) {
  steps = 0;
  if (!present_) return 1;
  pump_.Poll();
  steps = wheelSteps_;
  wheelSteps_ = 0;
  return 0;
}

int MouseInput::PlacePointer(int col, int row) {
  if (!present_) return 1;
  const int columns = screen_.Columns();
  col = std::clamp(col, 1, columns);
  row = std::clamp(row, 1, screen_.Rows());
  status_.X = PixelXOfColumn(col, columns);
  status_.Y = PixelYOfRow(row);
  return 0;
}

bool MouseInput::Take(const InputEvent& ev) {
  if (ev.Type == InputEvent::Kind::Mouse) {
    int before = status_.Buttons;
    Move(ev);
    return status_.Buttons != before;
  }
  if (IsWheel(ev) && present_) {
    Move(MouseEvent(ev.Col, ev.Row, status_.Buttons));  // the pointer is where the wheel turned
    wheelSteps_ += ev.Type == InputEvent::Kind::WheelDown ? 1 : -1;
    return true;
  }
  return false;
}

PointerCell MouseInput::Pointer() const { return CellOfPixel(status_.X, status_.Y, screen_.Columns()); }

void MouseInput::FitScreen() {
  const int columns = screen_.Columns();
  status_.X = std::min(status_.X, PixelXOfColumn(columns, columns));
  status_.Y = std::min(status_.Y, PixelYOfRow(screen_.Rows()));
}

void MouseInput::Move(const InputEvent& ev) {
  const int columns = screen_.Columns();
  int col = std::clamp(ev.Col, 1, columns);
  int row = std::clamp(ev.Row, 1, screen_.Rows());
  int x = PixelXOfColumn(col, columns);
  int y = PixelYOfRow(row);
  int now = ev.Buttons & (kLeftBit | kRightBit | kMiddleBit);
  int pressed = now & ~status_.Buttons;
  int released = status_.Buttons & ~now;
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
  status_ = MouseStatus{now, x, y};
}

}  // namespace spw
