#pragma once
#include "platform/tv/view.h"

namespace spw::tv {

class Window;

// A window's border: single lines when passive, double when active, single in the icon
// colour while dragged; the centred title, the number, the close [■] and zoom [↑]/[↕] icons
// and the resize corner. Clicks on it close, zoom, move and resize the window.
class Frame : public View {
 public:
  explicit Frame(const Rect& bounds);
  void Draw(Canvas& c) override;
  void HandleEvent(Event& e) override;
  Palette GetPalette() const override;

  // Columns of the icons on the top line.
  static constexpr int kCloseIconX = 2;
  static int ZoomIconX(int width) { return width - 5; }

 private:
  Window* OwnerWindow() const;
  void DrawTop(Canvas& c, uint8_t line, uint8_t icon, bool active, bool dragging);
  bool TrackIcon(Event& e, int x0);
};

}  // namespace spw::tv
