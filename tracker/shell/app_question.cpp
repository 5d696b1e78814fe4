#include "tracker/shell/app_question.h"

#include "platform/tv/application.h"
#include "platform/tv/button.h"
#include "platform/tv/commands.h"
#include "platform/tv/desktop.h"
#include "platform/tv/dialog.h"
#include "platform/tv/message_box.h"
#include "platform/tv/static_text.h"

namespace spw {

namespace {

using tv::Rect;

constexpr const char* kCreateText = "\n\n\x03I will now create a Directory named \n\n\x03\\SPWK";
constexpr const char* kRefusedText =
    "\x03" "Cannot run without a Data Directory.\n"
    "\x03You must create a \"\\SPWK\" Directory to run this program. Try again.";

constexpr int kRefusedWidth = 72, kRefusedHeight = 9;

}  // namespace

bool AppDataDirectoryQuestion::Ask() {
  tv::Dialog dialog(Rect(20, 6, 60, 19), "Confirm");
  dialog.Add<tv::StaticText>(dialog.GetExtent().Grown(-1, -1), kCreateText);
  tv::Button* ok = dialog.Add<tv::Button>(Rect(5, 10, 15, 12), "~O~k", tv::cm::kOK, tv::bf::kDefault);
  dialog.Add<tv::Button>(Rect(28, 10, 38, 12), "~C~ancel", tv::cm::kCancel, tv::bf::kNormal);
  ok->Select();
  const bool yes = app_.ExecView(dialog) == tv::cm::kOK;
  app_.Paint();
  return yes;
}

void AppDataDirectoryQuestion::Refused() {
  // Wide enough for the longer line, centred on the desktop.
  const tv::Rect desk = app_.Desk().GetExtent();
  const int left = (desk.Width() - kRefusedWidth) / 2, top = (desk.Height() - kRefusedHeight) / 2;
  tv::MessageBoxRect(app_, Rect(left, top, left + kRefusedWidth, top + kRefusedHeight), kRefusedText,
                     tv::mf::kInformation | tv::mf::kOKButton);
  app_.Paint();
}

}  // namespace spw
