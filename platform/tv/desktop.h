#pragma once
#include "platform/tv/group.h"

namespace spw::tv {

// The desktop's background: the pattern character in the desktop colour.
class Background : public View {
 public:
  static constexpr uint8_t kPattern = 0xB0;  // ░
  explicit Background(const Rect& bounds, uint8_t pattern = kPattern);
  void Draw(Canvas& c) override;
  Palette GetPalette() const override;

 private:
  uint8_t pattern_;
};

// The area between the menu bar and the status line that holds the windows. It brings the
// next window to the front (cmNext), sends the front one to the back (cmPrev), and tiles
// or cascades the tileable windows.
class Desktop : public Group {
 public:
  explicit Desktop(const Rect& bounds);
  Background& Back() { return *background_; }
  void Tile(const Rect& area);
  void Cascade(const Rect& area);
  void HandleEvent(Event& e) override;

 private:
  std::vector<View*> Tileable() const;
  Background* background_;
};

}  // namespace spw::tv
