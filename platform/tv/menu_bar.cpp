#include "platform/tv/menu_bar.h"

#include "platform/tv/commands.h"
#include "platform/tv/key_codes.h"

namespace spw::tv {

MenuBar::MenuBar(const Rect& bounds, std::vector<MenuItem> items)
    : MenuView(bounds, std::make_shared<Menu>(Menu{std::move(items)}), nullptr) {
  GrowMode = gf::kGrowHiX;
  Options |= of::kPreProcess;
}

Rect MenuBar::ItemRect(int index) const {
  int x = 1;
  for (int i = 0; i < index; ++i) x += CStrLen(menu_->Items[static_cast<size_t>(i)].Name) + 2;
  const int l = CStrLen(menu_->Items[static_cast<size_t>(index)].Name);
  return Rect(x, 0, x + l + 2, 1);
}

void MenuBar::Draw(Canvas& c) {
  const ColorPair normal = GetColor(0x0301), select = GetColor(0x0604), normDisabled = GetColor(0x0202),
                  selDisabled = GetColor(0x0505);
  DrawBuffer b(Size().X);
  b.MoveChar(0, ' ', NormalOf(normal), Size().X);
  for (int i = 0; i < static_cast<int>(menu_->Items.size()); ++i) {
    const Rect r = ItemRect(i);
    if (r.B.X > Size().X) break;
    const bool on = running_ && i == current_;
    const ColorPair color = ItemEnabled(i) ? (on ? select : normal) : (on ? selDisabled : normDisabled);
    b.MoveChar(r.A.X, ' ', NormalOf(color), 1);
    b.MoveCStr(r.A.X + 1, menu_->Items[static_cast<size_t>(i)].Name, color);
    b.MoveChar(r.B.X - 1, ' ', NormalOf(color), 1);
  }
  c.WriteBuf(0, 0, Size().X, b);
}

void MenuBar::Run(const Entry& entry) {
  running_ = true;
  current_ = entry.Item;
  opened_ = entry.Open;
  mouseOpened_ = entry.ByMouse;
  DrawView();
  const int r = Execute();
  running_ = false;
  opened_ = false;
  mouseOpened_ = false;
  current_ = -1;
  DrawView();
  if (r > 0) PutEvent(CommandEvent(r));
}

void MenuBar::HandleEvent(Event& e) {
  View::HandleEvent(e);
  switch (e.What) {
    case ev::kMouseDown:
      if (ContainsMouse(e.Mouse.Where)) {
        const int at = ItemAt(MakeLocal(e.Mouse.Where));
        ClearEvent(e);
        Run({.Item = at, .Open = at >= 0, .ByMouse = true});
      }
      break;
    case ev::kKeyDown: {
      if (e.Key.Code() == kb::F(10)) {
        ClearEvent(e);
        Run({});  // the bar, no box open
        break;
      }
      const int at = FindHotKey(AltChar(e.Key.Code()));
      if (at >= 0) {
        ClearEvent(e);
        Run({.Item = at, .Open = true});
        break;
      }
      int command = 0;
      if (FindShortcut(e.Key.Code(), command)) {
        e = CommandEvent(command);
      }
      break;
    }
    case ev::kCommand:
      if (e.Message.Command == cm::kMenu) {
        ClearEvent(e);
        Run({});
      }
      break;
    case ev::kBroadcast:
      if (e.Message.Command == cm::kCommandSetChanged) DrawView();
      break;
  }
}

}  // namespace spw::tv
