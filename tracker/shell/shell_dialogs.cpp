#include "tracker/shell/shell_dialogs.h"

#include <memory>

#include "platform/tv/application.h"
#include "platform/tv/button.h"
#include "platform/tv/commands.h"
#include "platform/tv/dialog.h"
#include "platform/tv/desktop.h"
#include "platform/tv/static_text.h"
#include "tracker/shell/shell_texts.h"

namespace spw {

namespace {

using tv::Rect;

// Runs the dialog with the focus on the button inserted last, as the dialogs were laid out.
int RunWithFocus(tv::Application& app, tv::Dialog& dialog, tv::View& focus) {
  focus.Select();
  return app.ExecView(dialog);
}

}  // namespace

bool ConfirmRun(tv::Application& app) {
  tv::Dialog dialog(Rect(20, 6, 60, 19), "Confirm");
  dialog.Add<tv::StaticText>(dialog.GetExtent().Grown(-1, -1), ConfirmRunText());
  dialog.Add<tv::Button>(Rect(28, 10, 38, 12), "~C~ancel", tv::cm::kCancel, tv::bf::kNormal);
  tv::Button* ok = dialog.Add<tv::Button>(Rect(5, 10, 15, 12), "~O~k", tv::cm::kOK, tv::bf::kDefault);
  return RunWithFocus(app, dialog, *ok) == tv::cm::kOK;
}

void RunHelpDialog(tv::Application& app) {
  tv::Dialog dialog(Rect(4, 3, 75, 22), "Help");
  dialog.Add<tv::StaticText>(Rect(1, 1, 70, 18), HelpBlock1());
  dialog.Add<tv::StaticText>(Rect(2, 6, 69, 13), HelpBlock2());
  dialog.Add<tv::StaticText>(Rect(2, 11, 69, 18), HelpBlock3());
  tv::Button* ok = dialog.Add<tv::Button>(Rect(30, 16, 40, 18), "~O~k", tv::cm::kOK, tv::bf::kDefault);
  RunWithFocus(app, dialog, *ok);
}

void RunAboutDialog(tv::Application& app) {
  const tv::Rect desk = app.Desk().GetExtent();
  const int left = (desk.Width() - 40) / 2, top = (desk.Height() - 16) / 2;
  tv::Dialog dialog(Rect(left, top, left + 40, top + 16), "About this Program");
  tv::Rect text = dialog.GetExtent().Grown(-1, -1);
  text.B.Y -= 3;
  dialog.Add<tv::StaticText>(text, AboutText());
  tv::Button* ok = dialog.Add<tv::Button>(Rect(15, 13, 25, 15), "O~K~", tv::cm::kOK, tv::bf::kDefault);
  RunWithFocus(app, dialog, *ok);
}

}  // namespace spw
