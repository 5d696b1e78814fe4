#include "platform/tv/dialog.h"

#include "platform/tv/commands.h"
#include "platform/tv/key_codes.h"

namespace spw::tv {

Dialog::Dialog(const Rect& bounds, std::string title) : Window(bounds, std::move(title), kNoNumber) {
  GrowMode = 0;
  Flags = wf::kMove | wf::kClose;
}

void Dialog::HandleEvent(Event& e) {
  Window::HandleEvent(e);
  if (e.What == ev::kKeyDown) {
    if (e.Key.Code() == kb::kEsc) {
      ClearEvent(e);
      PutEvent(CommandEvent(cm::kCancel));
    } else if (e.Key.Code() == kb::kEnter) {
      ClearEvent(e);
      Event d;
      d.What = ev::kBroadcast;
      d.Message.Command = cm::kDefault;
      PutEvent(d);
    }
  } else if (e.What == ev::kCommand) {
    switch (e.Message.Command) {
      case cm::kOK:
      case cm::kCancel:
      case cm::kYes:
      case cm::kNo:
        if (GetState(sf::kModal)) {
          EndModal(e.Message.Command);
          ClearEvent(e);
        }
        break;
    }
  }
}

bool Dialog::Valid(int command) { return command == cm::kCancel || Group::Valid(command); }

Palette Dialog::GetPalette() const { return PaletteOf(DialogColors); }

}  // namespace spw::tv
