#pragma once
#include <string>

#include "platform/tv/view.h"

namespace spw::tv {

// A one-line text field of at most MaxLen characters, scrolled with ◄ ► when longer than
// the view. Its whole text is selected when it gets the focus (typing then replaces it);
// Left, Right, Home, End, Backspace, Del and Ins (overwrite) edit; a click places the cursor.
class InputLine : public View {
 public:
  InputLine(const Rect& bounds, int maxLen);
  std::string Data;
  int MaxLen;

  void SetData(const std::string& text);
  void SelectAll(bool on);
  int CursorPos() const { return curPos_; }
  void Draw(Canvas& c) override;
  void HandleEvent(Event& e) override;
  void SetState(uint16_t flags, bool on) override;
  Palette GetPalette() const override;

 private:
  bool CanScroll(int delta) const;
  void DeleteSelection();
  void AdjustFirst();
  int curPos_ = 0, firstPos_ = 0, selStart_ = 0, selEnd_ = 0;
};

}  // namespace spw::tv
