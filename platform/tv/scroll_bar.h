#pragma once
#include "platform/tv/view.h"

namespace spw::tv {

// A vertical (one column wide) or horizontal scroll bar: two arrows, the page area and the
// thumb. Presses on the arrows and the page area step the value and repeat while held; the
// thumb can be dragged; the mouse wheel moves it. With the post-process option it answers the arrow and page keys.
// Every change is broadcast to the owner (cm::kScrollBarChanged).
class ScrollBar : public View {
 public:
  explicit ScrollBar(const Rect& bounds);
  int Value = 0, Min = 0, Max = 0, PageStep = 1, ArrowStep = 1;

  void SetParams(int value, int min, int max, int pageStep, int arrowStep);
  void SetRange(int min, int max) { SetParams(Value, min, max, PageStep, ArrowStep); }
  void SetStep(int pageStep, int arrowStep) { SetParams(Value, Min, Max, pageStep, arrowStep); }
  void SetValue(int value) { SetParams(value, Min, Max, PageStep, ArrowStep); }
  bool Vertical() const { return Size().X == 1; }
  // A turn of the mouse wheel moves the value by this many arrow steps.
  static constexpr int kWheelArrowSteps = 3;

  void Draw(Canvas& c) override;
  void HandleEvent(Event& e) override;
  Palette GetPalette() const override;

  // The pieces of the bar (arrows, page areas, thumb) under a point, in view coordinates.
  enum class Part { None, ArrowBack, ArrowForward, PageBack, PageForward, Thumb };
  Part PartAt(Point p) const;
  // The thumb's cell along the bar (1 .. length-2).
  int ThumbPos() const;

 private:
  int Length() const { return Vertical() ? Size().Y : Size().X; }
  void StepBy(Part part);
  void DragThumb(Event& e);
  bool HandleKey(uint16_t key);
};

}  // namespace spw::tv
