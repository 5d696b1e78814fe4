#pragma once
#include <string>

#include "platform/tv/view.h"

namespace spw::tv {

namespace bf {
inline constexpr uint8_t kNormal = 0x00, kDefault = 0x01, kLeftJust = 0x02, kBroadcast = 0x04;
}  // namespace bf

// A push button with a shadow: pressed by a click (released inside), Space while focused,
// Alt and its hot key, or Enter while it is the default one. A focused button is the default
// while it has the focus. Its command is disabled with the command set.
class Button : public View {
 public:
  Button(const Rect& bounds, std::string title, int command, uint8_t flags);
  std::string Title;
  int Command;
  uint8_t Flags;

  void Draw(Canvas& c) override;
  void HandleEvent(Event& e) override;
  void SetState(uint16_t flags, bool on) override;
  Palette GetPalette() const override;
  virtual void Press();
  bool IsDefault() const { return amDefault_; }

 private:
  void DrawState(Canvas& c, bool down);
  void MakeDefault(bool on);
  bool amDefault_;
  bool down_ = false;
};

}  // namespace spw::tv
