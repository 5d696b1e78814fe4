#include "platform/tv/menu_view.h"

#include <algorithm>
#include <cctype>

#include "platform/tv/application.h"
#include "platform/tv/commands.h"
#include "platform/tv/key_codes.h"

namespace spw::tv {
namespace {

constexpr uint8_t kMenuPalette[] = {2, 3, 4, 5, 6, 7};

// Takes a view out of the application when the scope ends (a menu box's run).
struct ShownOnApp {
  Application* App;
  View* Shown;
  ~ShownOnApp() {
    if (App) App->Remove(Shown);
  }
};

}  // namespace

MenuView::MenuView(const Rect& bounds, std::shared_ptr<Menu> menu, MenuView* parent)
    : View(bounds), menu_(std::move(menu)), parent_(parent) {
  EventMask |= ev::kBroadcast;
}

Palette MenuView::GetPalette() const { return kMenuPalette; }

bool MenuView::ItemEnabled(int index) const {
  if (index < 0 || index >= static_cast<int>(menu_->Items.size())) return false;
  const MenuItem& item = menu_->Items[static_cast<size_t>(index)];
  if (item.IsSeparator() || item.Disabled) return false;
  return item.SubMenu || CommandEnabled(item.Command);
}

bool MenuView::FindShortcut(uint16_t key, int& command) const {
  std::vector<const Menu*> todo{menu_.get()};
  while (!todo.empty()) {
    const Menu* m = todo.back();
    todo.pop_back();
    for (const MenuItem& item : m->Items) {
      if (item.SubMenu) {
        todo.push_back(item.SubMenu.get());
      } else if (!item.IsSeparator() && item.KeyCode != 0 && item.KeyCode == key && !item.Disabled &&
                 CommandEnabled(item.Command)) {
        command = item.Command;
        return true;
      }
    }
  }
  return false;
}

int MenuView::ItemAt(Point local) const {
  for (int i = 0; i < static_cast<int>(menu_->Items.size()); ++i)
    if (ItemRect(i).Contains(local)) return i;
  return -1;
}

int MenuView::FindHotKey(uint8_t ch) const {
  ch = static_cast<uint8_t>(std::toupper(ch));
  if (ch == 0) return -1;
  for (int i = 0; i < static_cast<int>(menu_->Items.size()); ++i) {
    const MenuItem& item = menu_->Items[static_cast<size_t>(i)];
    if (!item.IsSeparator() && HotKeyOf(item.Name) == ch) return i;
  }
  return -1;
}

void MenuView::Step(int delta) {
  const int n = static_cast<int>(menu_->Items.size());
  if (n == 0) return;
  int at = current_;
  for (int k = 0; k < n; ++k) {
    at = ((at + delta) % n + n) % n;
    if (!menu_->Items[static_cast<size_t>(at)].IsSeparator()) break;
  }
  current_ = at;
  DrawView();
}

Rect MenuView::SubMenuBounds(int index, const Menu& sub) const {
  const Point size = MenuBox::SizeFor(sub);
  const Rect item = ItemRect(index);
  Point at = IsBar() ? MakeGlobal({item.A.X, item.B.Y}) : MakeGlobal({item.B.X - 1, item.A.Y});
  if (const Application* app = App()) {
    at.X = std::max(0, std::min(at.X, app->Size().X - size.X));
    at.Y = std::max(0, std::min(at.Y, app->Size().Y - size.Y));
  }
  return Rect(at, at + size);
}

int MenuView::OpenSubMenu() {
  const MenuItem& item = menu_->Items[static_cast<size_t>(current_)];
  Application* app = App();
  if (!item.SubMenu || !app) return menu_result::kClosed;
  MenuBox box(SubMenuBounds(current_, *item.SubMenu), item.SubMenu, this);
  box.mouseOpened_ = mouseOpened_;
  app->InsertView(box);
  ShownOnApp shown{app, &box};
  return box.Execute();
}

MenuView::Action MenuView::OnMouse(Event& e, int& result) {
  const bool inside = ContainsMouse(e.Mouse.Where);
  const bool overParent = parent_ && parent_->ContainsMouse(e.Mouse.Where);
  if (e.What == ev::kMouseMove && e.Mouse.Buttons == 0) return Action::None;
  if (!inside) {
    if (overParent) {
      PutEvent(e);
      result = menu_result::kToParent;
      return Action::Return;
    }
    if (e.What == ev::kMouseDown || (e.What == ev::kMouseUp && mouseOpened_)) {
      result = menu_result::kCloseAll;
      return Action::Return;
    }
    return Action::None;
  }
  const int at = ItemAt(MakeLocal(e.Mouse.Where));
  if (e.What == ev::kMouseDown) mouseOpened_ = true;
  if (at < 0) return Action::None;
  const bool hasSub = menu_->Items[static_cast<size_t>(at)].SubMenu != nullptr;
  if (at != current_) {
    current_ = at;
    DrawView();
  }
  if (e.What == ev::kMouseUp) {
    if (hasSub) {
      opened_ = true;
      return Action::None;
    }
    return Action::Select;
  }
  if (hasSub && mouseOpened_) opened_ = true;
  return Action::None;
}

MenuView::Action MenuView::OnKey(Event& e, int& result) {
  const uint16_t key = CtrlToArrow(e.Key.Code());
  const bool underBar = parent_ && parent_->IsBar();
  switch (key) {
    case kb::kUp:
      if (!IsBar()) Step(-1);
      return Action::None;
    case kb::kDown:
      if (IsBar()) return Action::Select;
      Step(1);
      return Action::None;
    case kb::kLeft:
      if (IsBar()) {
        Step(-1);
        return Action::None;
      }
      result = underBar ? menu_result::kLeft : menu_result::kClosed;
      return Action::Return;
    case kb::kRight:
      if (IsBar()) {
        Step(1);
        return Action::None;
      }
      if (current_ >= 0 && menu_->Items[static_cast<size_t>(current_)].SubMenu) return Action::Select;
      if (underBar) {
        result = menu_result::kRight;
        return Action::Return;
      }
      return Action::None;
    case kb::kHome:
      current_ = -1;
      Step(1);
      return Action::None;
    case kb::kEnd:
      current_ = 0;
      Step(-1);
      return Action::None;
    case kb::kEnter:
      return Action::Select;
    case kb::kEsc:
      result = menu_result::kClosed;
      return Action::Return;
    default:
      break;
  }
  const MenuView* root = this;
  while (root->parent_) root = root->parent_;
  int command = 0;
  if (root->FindShortcut(e.Key.Code(), command)) {
    result = command;
    return Action::Return;
  }
  const uint8_t alt = AltChar(e.Key.Code());
  const uint8_t ch = e.Key.Char ? e.Key.Char : alt;
  const int at = FindHotKey(ch);
  if (at >= 0) {
    current_ = at;
    DrawView();
    return Action::Select;
  }
  if (alt && parent_) {
    PutEvent(e);
    result = menu_result::kToParent;
    return Action::Return;
  }
  return Action::None;
}

// A command reaching a menu came from a status line key or click: the menus close and the
// command is put back for the program. The menu command itself leaves the boxes, one level
// at a time, and the bar stays entered.
MenuView::Action MenuView::OnCommand(const Event& e, int& result) {
  if (e.Message.Command == cm::kMenu && !parent_) return Action::None;
  PutEvent(e);
  result = e.Message.Command == cm::kMenu ? menu_result::kClosed : menu_result::kCloseAll;
  return Action::Return;
}

int MenuView::Execute() {
  if (current_ < 0) Step(1);
  for (;;) {
    if (opened_ && current_ >= 0 && menu_->Items[static_cast<size_t>(current_)].SubMenu) {
      const int r = OpenSubMenu();
      if (r == menu_result::kLeft || r == menu_result::kRight) {
        Step(r == menu_result::kLeft ? -1 : 1);
        continue;
      }
      opened_ = false;
      if (r == menu_result::kCloseAll || r > 0) return r;
    }
    Event e;
    GetEvent(e);
    int result = 0;
    Action a = Action::None;
    if (e.What & ev::kMouse)
      a = OnMouse(e, result);
    else if (e.What == ev::kKeyDown)
      a = OnKey(e, result);
    else if (e.What == ev::kCommand)
      a = OnCommand(e, result);
    if (a == Action::Return) return result;
    if (a != Action::Select || !ItemEnabled(current_)) continue;
    const MenuItem& item = menu_->Items[static_cast<size_t>(current_)];
    if (item.SubMenu) {
      opened_ = true;
      continue;
    }
    return item.Command;
  }
}

// ---- Menu box ------------------------------------------------------------------------

MenuBox::MenuBox(const Rect& bounds, std::shared_ptr<Menu> menu, MenuView* parent)
    : MenuView(bounds, std::move(menu), parent) {
  State |= sf::kShadow;
}

Point MenuBox::SizeFor(const Menu& menu) {
  int w = 10;
  for (const MenuItem& item : menu.Items) {
    if (item.IsSeparator()) continue;
    int l = CStrLen(item.Name) + 6;
    if (item.SubMenu)
      l += 3;
    else if (!item.Param.empty())
      l += static_cast<int>(item.Param.size()) + 2;
    w = std::max(w, l);
  }
  return {w, static_cast<int>(menu.Items.size()) + 2};
}

Rect MenuBox::ItemRect(int index) const { return Rect(2, index + 1, Size().X - 2, index + 2); }

void MenuBox::Draw(Canvas& c) {
  const ColorPair normal = GetColor(0x0301), select = GetColor(0x0604), normDisabled = GetColor(0x0202),
                  selDisabled = GetColor(0x0505);
  const int w = Size().X;
  auto frameLine = [&](DrawBuffer& b, uint8_t left, uint8_t fill, uint8_t right) {
    b.MoveChar(0, ' ', NormalOf(normal), w);
    b.MoveChar(1, left, NormalOf(normal), 1);
    b.MoveChar(2, fill, NormalOf(normal), w - 4);
    b.MoveChar(w - 2, right, NormalOf(normal), 1);
  };
  DrawBuffer b(w);
  frameLine(b, 0xDA, 0xC4, 0xBF);
  c.WriteBuf(0, 0, w, b);
  for (int i = 0; i < static_cast<int>(menu_->Items.size()); ++i) {
    const MenuItem& item = menu_->Items[static_cast<size_t>(i)];
    DrawBuffer line(w);
    if (item.IsSeparator()) {
      frameLine(line, 0xC3, 0xC4, 0xB4);
    } else {
      const bool on = i == current_;
      const ColorPair color = ItemEnabled(i) ? (on ? select : normal) : (on ? selDisabled : normDisabled);
      frameLine(line, 0xB3, ' ', 0xB3);
      line.MoveChar(2, ' ', NormalOf(color), w - 4);
      line.MoveCStr(3, item.Name, color);
      if (item.SubMenu)
        line.MoveChar(w - 4, 0x10, NormalOf(color), 1);
      else if (!item.Param.empty())
        line.MoveStr(w - 3 - static_cast<int>(item.Param.size()), item.Param, NormalOf(color));
    }
    c.WriteBuf(0, i + 1, w, line);
  }
  frameLine(b, 0xC0, 0xC4, 0xD9);
  c.WriteBuf(0, Size().Y - 1, w, b);
}

}  // namespace spw::tv
