#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace spw::tv {

struct Menu;

// One entry of a menu: a command item ("~O~pen", its command, its shortcut key word and the
// shortcut text shown right-aligned), a submenu, or a separator (empty name).
struct MenuItem {
  std::string Name;
  int Command = 0;
  uint16_t KeyCode = 0;
  std::string Param;
  std::shared_ptr<Menu> SubMenu;
  bool Disabled = false;
  bool IsSeparator() const { return Name.empty(); }
};

struct Menu {
  std::vector<MenuItem> Items;
};

inline MenuItem Item(std::string name, int command, uint16_t keyCode = 0, std::string param = {}) {
  return MenuItem{std::move(name), command, keyCode, std::move(param), nullptr, false};
}
inline MenuItem SubMenu(std::string name, std::vector<MenuItem> items, uint16_t keyCode = 0) {
  return MenuItem{std::move(name), 0, keyCode, {}, std::make_shared<Menu>(Menu{std::move(items)}), false};
}
inline MenuItem Separator() { return MenuItem{}; }

}  // namespace spw::tv
