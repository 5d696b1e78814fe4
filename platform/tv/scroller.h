#pragma once
#include "platform/tv/view.h"

namespace spw::tv {

class ScrollBar;

// A view onto a larger area (Limit columns by rows), scrolled by its scroll bars: Delta is
// the area's cell at the view's top left; the mouse wheel turns the vertical bar. The bars
// are shown while the view's window is active.
class Scroller : public View {
 public:
  Scroller(const Rect& bounds, ScrollBar* hScrollBar, ScrollBar* vScrollBar);
  Point Delta, Limit;
  ScrollBar* HScrollBar;
  ScrollBar* VScrollBar;

  void SetLimit(int x, int y);
  void ScrollTo(int x, int y);
  // Called when Delta changed (draws the view again).
  virtual void ScrollDraw();

  void HandleEvent(Event& e) override;
  void SetState(uint16_t flags, bool on) override;
  void ChangeBounds(const Rect& bounds) override;
  Palette GetPalette() const override;

 private:
  void ShowBars();
};

}  // namespace spw::tv
