#include "platform/tv/label.h"

#include <cctype>

#include "platform/tv/commands.h"
#include "platform/tv/group.h"
#include "platform/tv/key_codes.h"

namespace spw::tv {
namespace {
constexpr uint8_t kLabelPalette[] = {7, 8, 9, 9};
}

Label::Label(const Rect& bounds, std::string text, View* link) : View(bounds), Text(std::move(text)), Link(link) {
  Options |= of::kPreProcess | of::kPostProcess;
  EventMask |= ev::kBroadcast;
}

Palette Label::GetPalette() const { return kLabelPalette; }

void Label::Draw(Canvas& c) {
  const ColorPair color = light_ ? GetColor(0x0402) : GetColor(0x0301);
  DrawBuffer b(Size().X);
  b.MoveChar(0, ' ', NormalOf(color), Size().X);
  b.MoveCStr(1, Text, color);
  c.WriteBuf(0, 0, Size().X, b);
}

void Label::FocusLink(Event& e) {
  if (Link && (Link->Options & of::kSelectable) && !Link->GetState(sf::kDisabled)) Link->Select();
  ClearEvent(e);
}

void Label::HandleEvent(Event& e) {
  View::HandleEvent(e);
  if (e.What == ev::kMouseDown) {
    FocusLink(e);
  } else if (e.What == ev::kKeyDown) {
    const uint8_t hot = HotKeyOf(Text);
    if (hot && (AltChar(e.Key.Code()) == hot ||
                (Owner() && Owner()->CurrentPhase() == Group::Phase::PostProcess && std::toupper(e.Key.Char) == hot)))
      FocusLink(e);
  } else if (e.What == ev::kBroadcast &&
             (e.Message.Command == cm::kReceivedFocus || e.Message.Command == cm::kReleasedFocus) && Link) {
    const bool now = Link->GetState(sf::kFocused);
    if (now != light_) {
      light_ = now;
      DrawView();
    }
  }
}

}  // namespace spw::tv
