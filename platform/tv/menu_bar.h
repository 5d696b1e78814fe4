#pragma once
#include "platform/tv/menu_view.h"

namespace spw::tv {

// The top row: the menu titles from column 1. F10 (or the menu command) enters it, Alt and
// a title's hot key opens that title's box, a press opens the box under the pointer, and
// the items' shortcut keys give their commands at any time.
class MenuBar : public MenuView {
 public:
  MenuBar(const Rect& bounds, std::vector<MenuItem> items);
  void Draw(Canvas& c) override;
  void HandleEvent(Event& e) override;
  bool Running() const { return running_; }

 protected:
  bool IsBar() const override { return true; }
  Rect ItemRect(int index) const override;

 private:
  // How the bar is entered: the title highlighted (-1 none), its box opened or not, by a
  // press of the mouse or from the keyboard.
  struct Entry {
    int Item = -1;
    bool Open = false;
    bool ByMouse = false;
  };
  void Run(const Entry& entry);
  bool running_ = false;
};

}  // namespace spw::tv
