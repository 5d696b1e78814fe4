/*
 * Draws a push button with its shadow and turns clicks, keys and the default broadcast into one
 * call of Press. Press either broadcasts the command to the owner or queues it as a command event.
 * Which button is the default is settled by broadcasts among siblings: a focused button grabs the
 * role, the one created with bf::kDefault gives it up and takes it back on release. Enabled state
 * follows the command set in the same way.
 */
#include "platform/tv/button.h"

#include <cctype>

#include "platform/tv/commands.h"
#include "platform/tv/group.h"
#include "platform/tv/key_codes.h"

namespace spw::tv {
namespace {
constexpr uint8_t kButtonPalette[] = {10, 11, 12, 13, 14, 14, 14, 15};
constexpr uint8_t kShadowLower = 0xDC, kShadowFull = 0xDB, kShadowUpper = 0xDF;
}  // namespace

Button::Button(const Rect& bounds, std::string title, int command, uint8_t flags)
    : View(bounds), Title(std::move(title)), Command(command), Flags(flags), amDefault_((flags & bf::kDefault) != 0) {
  // Pre- and post-processing let the button see keys while another view has the focus, which its
  // hot key depends on.
  Options |= of::kSelectable | of::kFirstClick | of::kPreProcess | of::kPostProcess;
  EventMask |= ev::kBroadcast;
  if (!CommandEnabled(command)) State |= sf::kDisabled;
}

Palette Button::GetPalette() const { return kButtonPalette; }

void Button::Draw(Canvas& c) { DrawState(c, down_); }

void Button::DrawState(Canvas& c, bool down) {
  ColorPair color;
  // The order decides: disabled wins over focus, and focus over default.
  if (GetState(sf::kDisabled))
    color = GetColor(0x0404);
  else if (GetState(sf::kSelected) && GetState(sf::kActive))
    color = GetColor(0x0703);
  else if (amDefault_)
    color = GetColor(0x0602);
  else
    color = GetColor(0x0501);
  const uint8_t shadow = MapColor(8);
  const int w = Size().X, s = w - 1, titleRow = Size().Y / 2 - 1;
  // The last row is left out; it holds only the lower shadow, drawn after the loop.
  for (int y = 0; y + 1 < Size().Y; ++y) {
    DrawBuffer b(w);
    b.MoveChar(0, ' ', NormalOf(color), w);
    b.PutAttribute(0, shadow);
    int at = 1;
    uint8_t edge = y == 0 ? kShadowLower : kShadowFull;
    if (down) {
      b.PutAttribute(1, shadow);
      edge = ' ';
      at = 2;
    } else {
      b.PutAttribute(s, shadow);
    }
    if (y == titleRow && !Title.empty()) {
      // Centres the title: with width 10 s is 9, and "OK" gives (9 - 2 - 1) / 2 = 3, so it starts
      // at column 4, or at column 5 while pressed.
      int l = (Flags & bf::kLeftJust) ? 1 : (s - CStrLen(Title) - 1) / 2;
      if (l < 1) l = 1;
      b.MoveCStr(at + l, Title, color);
    }
    b.PutChar(s, edge);
    c.WriteBuf(0, y, w, b);
  }
  DrawBuffer b(w);
  b.MoveChar(0, ' ', shadow, 2);
  b.MoveChar(2, down ? ' ' : kShadowUpper, shadow, s - 1);
  c.WriteBuf(0, Size().Y - 1, w, b);
}

void Button::Press() {
  // Sent before the command, so that receivers can record their text before the command is acted
  // on.
  if (Owner()) Message(Owner(), ev::kBroadcast, cm::kRecordHistory);
  if (Flags & bf::kBroadcast)
    Message(Owner(), ev::kBroadcast, Command, this);
  else
    PutEvent(CommandEvent(Command, this));
}

void Button::MakeDefault(bool on) {
  // The button created as default never grabs or releases; it only answers the broadcasts of the
  // others.
  if (Flags & bf::kDefault) return;
  if (Owner()) Message(Owner(), ev::kBroadcast, on ? cm::kGrabDefault : cm::kReleaseDefault, this);
  amDefault_ = on;
  DrawView();
}

void Button::SetState(uint16_t flags, bool on) {
  View::SetState(flags, on);
  if (flags & sf::kFocused) MakeDefault(on);
}

void Button::HandleEvent(Event& e) {
  const Rect face(1, 0, Size().X - 1, Size().Y - 1);
  // A click on the shadow is swallowed before View::HandleEvent can act on it.
  if (e.What == ev::kMouseDown && !face.Contains(MakeLocal(e.Mouse.Where))) {
    ClearEvent(e);
    return;
  }
  View::HandleEvent(e);
  switch (e.What) {
    case ev::kMouseDown: {
      if (GetState(sf::kDisabled)) break;
      bool inside = true;
      down_ = true;
      DrawView();
      // Holds control until the mouse button is released. Leaving the face lifts the button and
      // returning presses it again; only the position at release decides whether it fires.
      while (MouseEvent(e, ev::kMouseMove | ev::kMouseAuto)) {
        const bool now = face.Contains(MakeLocal(e.Mouse.Where));
        if (now != inside) {
          inside = now;
          down_ = inside;
          DrawView();
        }
      }
      inside = face.Contains(MakeLocal(e.Mouse.Where));
      down_ = false;
      DrawView();
      if (inside) Press();
      ClearEvent(e);
      break;
    }
    case ev::kKeyDown: {
      const uint8_t hot = HotKeyOf(Title);
      const bool byAlt = hot && AltChar(e.Key.Code()) == hot;
      // The bare letter counts only in the post-process phase, after the focused view had its
      // chance to use it as text.
      const bool byLetter = hot && Owner() && Owner()->CurrentPhase() == Group::Phase::PostProcess &&
                            std::toupper(e.Key.Char) == hot;
      const bool bySpace = GetState(sf::kFocused) && e.Key.Code() == kb::kSpace;
      if ((byAlt || byLetter || bySpace) && !GetState(sf::kDisabled)) {
        Press();
        ClearEvent(e);
      }
      break;
    }
    case ev::kBroadcast:
      switch (e.Message.Command) {
        case cm::kDefault:
          if (amDefault_ && !GetState(sf::kDisabled)) {
            Press();
            ClearEvent(e);
          }
          break;
        case cm::kGrabDefault:
        case cm::kReleaseDefault:
          if (Flags & bf::kDefault) {
            // Release gives the role back, grab takes it away.
            amDefault_ = e.Message.Command == cm::kReleaseDefault;
            DrawView();
          }
          break;
        case cm::kCommandSetChanged:
          // The two values are equal exactly when they disagree in meaning, for example command
          // enabled and button still disabled, so a redundant state change is avoided.
          if (CommandEnabled(Command) == GetState(sf::kDisabled)) SetState(sf::kDisabled, !CommandEnabled(Command));
          break;
      }
      break;
  }
}

}  // namespace spw::tv
