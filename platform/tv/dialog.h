#pragma once
#include "platform/tv/window.h"

namespace spw::tv {

// A window run modally for a choice: gray by default, movable and closable only. Esc gives
// cm::kCancel, Enter presses the default button; OK, Cancel, Yes and No end its run.
class Dialog : public Window {
 public:
  Dialog(const Rect& bounds, std::string title);
  DialogPalette DialogColors = DialogPalette::Gray;
  void HandleEvent(Event& e) override;
  bool Valid(int command) override;
  Palette GetPalette() const override;
};

}  // namespace spw::tv
