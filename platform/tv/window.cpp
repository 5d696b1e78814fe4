#include "platform/tv/window.h"

#include "platform/tv/application.h"
#include "platform/tv/commands.h"
#include "platform/tv/frame.h"
#include "platform/tv/key_codes.h"
#include "platform/tv/scroll_bar.h"

namespace spw::tv {

Window::Window(const Rect& bounds, std::string title, int number) : Group(bounds), Title(std::move(title)), Number(number) {
  State |= sf::kShadow;
  Options |= of::kSelectable | of::kTopSelect;
  GrowMode = gf::kGrowAll | gf::kGrowRel;
  EventMask |= ev::kBroadcast | ev::kMouseUp;
  frame_ = Add<Frame>(GetExtent());
  ZoomRect = GetBounds();
}

std::string Window::GetTitle(int) const { return Title; }

void Window::Close() {
  if (Valid(cm::kClose)) Destroy(this);
}

bool Window::IsZoomed() const {
  Point min, max;
  SizeLimits(min, max);
  return Size() == max;
}

void Window::Zoom() {
  Point min, max;
  SizeLimits(min, max);
  if (Size() != max) {
    ZoomRect = GetBounds();
    Locate(Rect(Point{}, max));
  } else {
    Locate(ZoomRect);
  }
}

ScrollBar* Window::StandardScrollBar(BarSide side, BarKeys keys) {
  const Rect r = GetExtent();
  const Rect at = side == BarSide::Right ? Rect(r.B.X - 1, r.A.Y + 1, r.B.X, r.B.Y - 1)
                                         : Rect(r.A.X + 2, r.B.Y - 1, r.B.X - 2, r.B.Y);
  ScrollBar* bar = Add<ScrollBar>(at);
  if (keys == BarKeys::Answered) bar->Options |= of::kPostProcess;
  return bar;
}

void Window::DragWindow(Event& e, uint8_t mode) {
  if (!Owner()) return;
  Point min, max;
  SizeLimits(min, max);
  DragView(e, static_cast<uint8_t>(DragMode | mode), Owner()->GetExtent(), min, max);
}

void Window::HandleEvent(Event& e) {
  Group::HandleEvent(e);
  if (e.What == ev::kCommand) {
    switch (e.Message.Command) {
      case cm::kResize:
        if (Flags & (wf::kMove | wf::kGrow)) {
          const uint8_t mode = static_cast<uint8_t>(((Flags & wf::kMove) ? dm::kDragMove : 0) | ((Flags & wf::kGrow) ? dm::kDragGrow : 0));
          DragWindow(e, mode);
          ClearEvent(e);
        }
        break;
      case cm::kClose:
        if ((Flags & wf::kClose) && (!e.Message.Source || e.Message.Source == this)) {
          ClearEvent(e);
          if (GetState(sf::kModal))
            PutEvent(CommandEvent(cm::kCancel, this));
          else
            Close();
        }
        break;
      case cm::kZoom:
        if ((Flags & wf::kZoom) && (!e.Message.Source || e.Message.Source == this)) {
          Zoom();
          ClearEvent(e);
        }
        break;
    }
  } else if (e.What == ev::kKeyDown) {
    if (e.Key.Code() == kb::kTab) {
      SelectNext(TabOrder::Forward);
      ClearEvent(e);
    } else if (e.Key.Code() == kb::kShiftTab) {
      SelectNext(TabOrder::Backward);
      ClearEvent(e);
    }
  } else if (e.What == ev::kBroadcast && e.Message.Command == cm::kSelectWindowNum && e.Message.Number == Number &&
             Number != kNoNumber && (Options & of::kSelectable)) {
    Select();
    ClearEvent(e);
  }
}

void Window::SetState(uint16_t flags, bool on) {
  Group::SetState(flags, on);
  if (!(flags & sf::kSelected)) return;
  Group::SetState(sf::kActive, on);
  Application* app = App();
  if (!app) return;
  // The window commands are enabled while a window that allows them is selected.
  const std::initializer_list<int> always{cm::kNext, cm::kPrev};
  on ? app->EnableCommands(always) : app->DisableCommands(always);
  auto set = [&](bool allowed, int command) {
    if (on && allowed)
      app->EnableCommands({command});
    else
      app->DisableCommands({command});
  };
  set((Flags & wf::kClose) != 0, cm::kClose);
  set((Flags & wf::kZoom) != 0, cm::kZoom);
  set((Flags & (wf::kMove | wf::kGrow)) != 0, cm::kResize);
}

void Window::SizeLimits(Point& min, Point& max) const {
  View::SizeLimits(min, max);
  min = kMinSize;
}

Palette Window::GetPalette() const { return PaletteOf(Colors); }

}  // namespace spw::tv
