#pragma once
#include <string>

#include "platform/tv/view.h"

namespace spw::tv {

// The caption of a control: a click or Alt and its hot key focuses the control; it is
// drawn bright while the control has the focus.
class Label : public View {
 public:
  Label(const Rect& bounds, std::string text, View* link);
  std::string Text;
  View* Link;
  void Draw(Canvas& c) override;
  void HandleEvent(Event& e) override;
  Palette GetPalette() const override;

 private:
  void FocusLink(Event& e);
  bool light_ = false;
};

}  // namespace spw::tv
