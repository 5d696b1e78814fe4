#include "platform/tv/scroll_bar.h"

#include <algorithm>

#include "platform/tv/commands.h"
#include "platform/tv/group.h"
#include "platform/tv/key_codes.h"

namespace spw::tv {
namespace {

constexpr uint8_t kScrollBarPalette[] = {4, 5, 5};
struct Glyphs {
  uint8_t Back, Forward, Page, Thumb, Full;
};
constexpr Glyphs kVertical{0x1E, 0x1F, 0xB1, 0xFE, 0xB2};
constexpr Glyphs kHorizontal{0x11, 0x10, 0xB1, 0xFE, 0xB2};

}  // namespace

ScrollBar::ScrollBar(const Rect& bounds) : View(bounds) {
  EventMask |= ev::kMouseWheel;
  GrowMode = Vertical() ? static_cast<uint8_t>(gf::kGrowLoX | gf::kGrowHiX | gf::kGrowHiY)
                        : static_cast<uint8_t>(gf::kGrowLoY | gf::kGrowHiX | gf::kGrowHiY);
}

Palette ScrollBar::GetPalette() const { return kScrollBarPalette; }

void ScrollBar::SetParams(int value, int min, int max, int pageStep, int arrowStep) {
  max = std::max(max, min);
  value = std::clamp(value, min, max);
  const bool changed = value != Value;
  Value = value, Min = min, Max = max, PageStep = pageStep, ArrowStep = arrowStep;
  DrawView();
  if (changed && Owner()) Message(static_cast<View*>(Owner()), ev::kBroadcast, cm::kScrollBarChanged, this);
}

int ScrollBar::ThumbPos() const {
  const int range = Max - Min;
  if (range == 0) return 1;
  return static_cast<int>((static_cast<long long>(Value - Min) * (Length() - 3) + (range >> 1)) / range) + 1;
}

void ScrollBar::Draw(Canvas& c) {
  const Glyphs& g = Vertical() ? kVertical : kHorizontal;
  const uint8_t page = MapColor(1), arrows = MapColor(2), thumb = MapColor(3);
  const int len = Length();
  auto put = [&](int i, uint8_t ch, uint8_t attr) {
    if (Vertical())
      c.WriteChar(0, i, ch, attr, 1);
    else
      c.WriteChar(i, 0, ch, attr, 1);
  };
  put(0, g.Back, arrows);
  for (int i = 1; i < len - 1; ++i) put(i, Max == Min ? g.Full : g.Page, page);
  if (Max != Min) put(ThumbPos(), g.Thumb, thumb);
  put(len - 1, g.Forward, arrows);
}

ScrollBar::Part ScrollBar::PartAt(Point p) const {
  if (!GetExtent().Contains(p)) return Part::None;
  const int at = Vertical() ? p.Y : p.X;
  if (at == 0) return Part::ArrowBack;
  if (at == Length() - 1) return Part::ArrowForward;
  if (Max == Min) return Part::None;
  const int thumb = ThumbPos();
  if (at == thumb) return Part::Thumb;
  return at < thumb ? Part::PageBack : Part::PageForward;
}

void ScrollBar::StepBy(Part part) {
  switch (part) {
    case Part::ArrowBack: SetValue(Value - ArrowStep); break;
    case Part::ArrowForward: SetValue(Value + ArrowStep); break;
    case Part::PageBack: SetValue(Value - PageStep); break;
    case Part::PageForward: SetValue(Value + PageStep); break;
    default: break;
  }
}

void ScrollBar::DragThumb(Event& e) {
  const int span = Length() - 3;
  bool more = true;
  while (more) {
    more = MouseEvent(e, ev::kMouseMove | ev::kMouseAuto);
    const Point p = MakeLocal(e.Mouse.Where);
    const int at = std::clamp((Vertical() ? p.Y : p.X) - 1, 0, std::max(span, 0));
    if (span > 0) SetValue(Min + static_cast<int>((static_cast<long long>(at) * (Max - Min) + span / 2) / span));
  }
}

bool ScrollBar::HandleKey(uint16_t key) {
  key = CtrlToArrow(key);
  if (Vertical()) {
    switch (key) {
      case kb::kUp: SetValue(Value - ArrowStep); return true;
      case kb::kDown: SetValue(Value + ArrowStep); return true;
      case kb::kPgUp: SetValue(Value - PageStep); return true;
      case kb::kPgDn: SetValue(Value + PageStep); return true;
      case kb::kCtrlPgUp: SetValue(Min); return true;
      case kb::kCtrlPgDn: SetValue(Max); return true;
    }
    return false;
  }
  switch (key) {
    case kb::kLeft: SetValue(Value - ArrowStep); return true;
    case kb::kRight: SetValue(Value + ArrowStep); return true;
    case kb::kCtrlLeft: SetValue(Value - PageStep); return true;
    case kb::kCtrlRight: SetValue(Value + PageStep); return true;
    case kb::kHome: SetValue(Min); return true;
    case kb::kEnd: SetValue(Max); return true;
  }
  return false;
}

void ScrollBar::HandleEvent(Event& e) {
  View::HandleEvent(e);
  if (e.What == ev::kMouseDown) {
    if (Owner()) Message(static_cast<View*>(Owner()), ev::kBroadcast, cm::kScrollBarClicked, this);
    const Part part = PartAt(MakeLocal(e.Mouse.Where));
    if (part == Part::Thumb) {
      DragThumb(e);
    } else if (part != Part::None) {
      StepBy(part);
      while (MouseEvent(e, ev::kMouseAuto | ev::kMouseMove))
        if (e.What == ev::kMouseAuto && PartAt(MakeLocal(e.Mouse.Where)) == part) StepBy(part);
    }
    ClearEvent(e);
  } else if (e.What == ev::kMouseWheel) {
    SetValue(Value + e.Message.Number * kWheelArrowSteps * ArrowStep);
    ClearEvent(e);
  } else if (e.What == ev::kKeyDown && GetState(sf::kVisible) && HandleKey(e.Key.Code())) {
    ClearEvent(e);
  }
}

}  // namespace spw::tv
