#include "platform/tv/scroller.h"

#include <algorithm>

#include "platform/tv/commands.h"
#include "platform/tv/scroll_bar.h"

namespace spw::tv {
namespace {
constexpr uint8_t kScrollerPalette[] = {6, 7};
}

Scroller::Scroller(const Rect& bounds, ScrollBar* hScrollBar, ScrollBar* vScrollBar)
    : View(bounds), HScrollBar(hScrollBar), VScrollBar(vScrollBar) {
  Options |= of::kSelectable;
  EventMask |= ev::kBroadcast | ev::kMouseWheel;
}

Palette Scroller::GetPalette() const { return kScrollerPalette; }

void Scroller::SetLimit(int x, int y) {
  Limit = {x, y};
  if (HScrollBar) HScrollBar->SetParams(HScrollBar->Value, 0, std::max(x - Size().X, 0), std::max(Size().X - 1, 1), 1);
  if (VScrollBar) VScrollBar->SetParams(VScrollBar->Value, 0, std::max(y - Size().Y, 0), std::max(Size().Y - 1, 1), 1);
  ScrollDraw();
}

void Scroller::ScrollTo(int x, int y) {
  if (HScrollBar) HScrollBar->SetValue(x);
  if (VScrollBar) VScrollBar->SetValue(y);
  ScrollDraw();
}

void Scroller::ScrollDraw() {
  const Point d{HScrollBar ? HScrollBar->Value : Delta.X, VScrollBar ? VScrollBar->Value : Delta.Y};
  if (d != Delta) Delta = d;
  DrawView();
}

void Scroller::HandleEvent(Event& e) {
  View::HandleEvent(e);
  if (e.What == ev::kMouseWheel && VScrollBar) {
    VScrollBar->HandleEvent(e);
    return;
  }
  if (e.What == ev::kBroadcast && e.Message.Command == cm::kScrollBarChanged &&
      (e.Message.Source == HScrollBar || e.Message.Source == VScrollBar) && e.Message.Source)
    ScrollDraw();
}

void Scroller::ShowBars() {
  const bool on = GetState(sf::kActive) && GetState(sf::kSelected);
  for (ScrollBar* bar : {HScrollBar, VScrollBar})
    if (bar) on ? bar->Show() : bar->Hide();
}

void Scroller::SetState(uint16_t flags, bool on) {
  View::SetState(flags, on);
  if (flags & (sf::kActive | sf::kSelected)) ShowBars();
}

void Scroller::ChangeBounds(const Rect& bounds) {
  View::ChangeBounds(bounds);
  SetLimit(Limit.X, Limit.Y);
}

}  // namespace spw::tv
