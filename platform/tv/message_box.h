#pragma once
#include <string>

#include "platform/tv/geometry.h"

namespace spw::tv {

class Application;

// The kind (title) and buttons of a message box.
namespace mf {
inline constexpr unsigned kWarning = 0x0000, kError = 0x0001, kInformation = 0x0002, kConfirmation = 0x0003;
inline constexpr unsigned kYesButton = 0x0100, kNoButton = 0x0200, kOKButton = 0x0400, kCancelButton = 0x0800;
inline constexpr unsigned kYesNoCancel = kYesButton | kNoButton | kCancelButton;
inline constexpr unsigned kOKCancel = kOKButton | kCancelButton;
}  // namespace mf

// A gray dialog 40 x 9 centred on the desktop, titled "Warning", "Error", "Information" or
// "Confirm", with the text (^C centres a line) and the buttons asked for ("~Y~es", "~N~o",
// "O~K~", "Cancel"), 10 x 2 each, centred as a group on its third row from the bottom. The
// first button has the focus. Returns the command of the button pressed (cm::kCancel for Esc).
int MessageBox(Application& app, const std::string& text, unsigned flags);
int MessageBoxRect(Application& app, const Rect& bounds, const std::string& text, unsigned flags);

}  // namespace spw::tv
