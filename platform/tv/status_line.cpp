#include "platform/tv/status_line.h"

#include "platform/tv/commands.h"

namespace spw::tv {
namespace {
constexpr uint8_t kStatusPalette[] = {2, 3, 4, 5, 6, 7};
}

StatusLine::StatusLine(const Rect& bounds, std::vector<StatusItem> items) : View(bounds), items_(std::move(items)) {
  GrowMode = gf::kGrowLoY | gf::kGrowHiX | gf::kGrowHiY;
  EventMask |= ev::kBroadcast;
}

Palette StatusLine::GetPalette() const { return kStatusPalette; }

int StatusLine::ItemAt(int x) const {
  int at = 0;
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    if (items_[static_cast<size_t>(i)].Text.empty()) continue;
    const int l = CStrLen(items_[static_cast<size_t>(i)].Text) + 2;
    if (x >= at && x < at + l) return i;
    at += l;
  }
  return -1;
}

void StatusLine::Draw(Canvas& c) {
  const ColorPair normal = GetColor(0x0301), select = GetColor(0x0604), normDisabled = GetColor(0x0202),
                  selDisabled = GetColor(0x0505);
  DrawBuffer b(Size().X);
  b.MoveChar(0, ' ', NormalOf(normal), Size().X);
  int x = 0;
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    const StatusItem& item = items_[static_cast<size_t>(i)];
    if (item.Text.empty()) continue;
    const int l = CStrLen(item.Text);
    if (x + l + 2 > Size().X) break;
    const bool on = i == pressed_;
    const ColorPair color = CommandEnabled(item.Command) ? (on ? select : normal) : (on ? selDisabled : normDisabled);
    b.MoveChar(x, ' ', NormalOf(color), 1);
    b.MoveCStr(x + 1, item.Text, color);
    b.MoveChar(x + l + 1, ' ', NormalOf(color), 1);
    x += l + 2;
  }
  const std::string hint = Hint ? Hint() : std::string();
  if (!hint.empty() && x + 2 < Size().X) {
    b.MoveChar(x, 0xB3, NormalOf(normal), 1);
    b.MoveStr(x + 2, hint.substr(0, static_cast<size_t>(Size().X - x - 2)), NormalOf(normal));
  }
  c.WriteBuf(0, 0, Size().X, b);
}

void StatusLine::Track(Event& e) {
  do {
    const Point p = MakeLocal(e.Mouse.Where);
    const int at = GetExtent().Contains(p) ? ItemAt(p.X) : -1;
    if (at != pressed_) {
      pressed_ = at;
      DrawView();
    }
  } while (MouseEvent(e, ev::kMouseMove));
  const Point p = MakeLocal(e.Mouse.Where);
  const int at = GetExtent().Contains(p) ? ItemAt(p.X) : -1;
  pressed_ = -1;
  DrawView();
  if (at >= 0 && CommandEnabled(items_[static_cast<size_t>(at)].Command))
    PutEvent(CommandEvent(items_[static_cast<size_t>(at)].Command));
}

void StatusLine::HandleEvent(Event& e) {
  View::HandleEvent(e);
  if (e.What == ev::kMouseDown) {
    Track(e);
    ClearEvent(e);
  } else if (e.What == ev::kKeyDown) {
    for (const StatusItem& item : items_)
      if (item.KeyCode != 0 && e.Key.Code() == item.KeyCode && CommandEnabled(item.Command)) {
        e = CommandEvent(item.Command);
        return;
      }
  } else if (e.What == ev::kBroadcast && e.Message.Command == cm::kCommandSetChanged) {
    DrawView();
  }
}

}  // namespace spw::tv
