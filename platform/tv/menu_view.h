#pragma once
#include <memory>

#include "platform/tv/menu.h"
#include "platform/tv/view.h"

namespace spw::tv {

// What a menu level's run ends with besides a command (commands are positive).
namespace menu_result {
inline constexpr int kClosed = 0;     // Esc: this level closed, the one above stays
inline constexpr int kCloseAll = -1;  // a click outside every menu, or a release outside
inline constexpr int kLeft = -2;      // Left in a box under the bar: the bar moves left
inline constexpr int kRight = -3;     // Right likewise
inline constexpr int kToParent = -4;  // the mouse went over the level above (event put back)
}  // namespace menu_result

// A menu level on the screen: the bar or a box. Execute runs the level's loop (keys, hot
// keys, the mouse) and opens the submenus below it; it returns a command, or one of the
// results above.
class MenuView : public View {
 public:
  MenuView(const Rect& bounds, std::shared_ptr<Menu> menu, MenuView* parent);
  int Execute() override;
  Palette GetPalette() const override;
  int CurrentItem() const { return current_; }
  const Menu& Items() const { return *menu_; }
  bool ItemEnabled(int index) const;
  // The item whose shortcut is the key word anywhere below this level; -1 if none. The
  // command is given back in command.
  bool FindShortcut(uint16_t key, int& command) const;

 protected:
  virtual bool IsBar() const = 0;
  virtual Rect ItemRect(int index) const = 0;
  int ItemAt(Point local) const;
  int FindHotKey(uint8_t ch) const;
  void Step(int delta);
  // Where a submenu of item index opens (in the application's coordinates).
  Rect SubMenuBounds(int index, const Menu& sub) const;
  // Opens the current item's submenu and runs it.
  int OpenSubMenu();
  bool mouseOpened_ = false;  // the bar was entered with the mouse: releases count
  bool opened_ = false;       // the bar shows its current item's box
  int current_ = -1;
  std::shared_ptr<Menu> menu_;
  MenuView* parent_;

 private:
  enum class Action { None, Select, Return };
  Action OnMouse(Event& e, int& result);
  Action OnKey(Event& e, int& result);
  Action OnCommand(const Event& e, int& result);
  int AfterSubMenu(int r, bool& reopen);
};

// A menu box: a single frame with a blank column outside each side, one row per item,
// the hot key highlighted, shortcut texts right-aligned, separators as ├─┤.
class MenuBox : public MenuView {
 public:
  MenuBox(const Rect& bounds, std::shared_ptr<Menu> menu, MenuView* parent);
  // The size a box needs for the menu.
  static Point SizeFor(const Menu& menu);
  void Draw(Canvas& c) override;

 protected:
  bool IsBar() const override { return false; }
  Rect ItemRect(int index) const override;
};

}  // namespace spw::tv
