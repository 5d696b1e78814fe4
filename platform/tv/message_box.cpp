#include "platform/tv/message_box.h"

#include <vector>

#include "platform/tv/application.h"
#include "platform/tv/button.h"
#include "platform/tv/commands.h"
#include "platform/tv/desktop.h"
#include "platform/tv/dialog.h"
#include "platform/tv/static_text.h"

namespace spw::tv {
namespace {

constexpr const char* kTitles[] = {"Warning", "Error", "Information", "Confirm"};
struct ButtonKind {
  unsigned Flag;
  const char* Title;
  int Command;
};
constexpr ButtonKind kButtons[] = {{mf::kYesButton, "~Y~es", cm::kYes},
                                   {mf::kNoButton, "~N~o", cm::kNo},
                                   {mf::kOKButton, "O~K~", cm::kOK},
                                   {mf::kCancelButton, "Cancel", cm::kCancel}};
constexpr int kButtonWidth = 10, kButtonHeight = 2, kButtonGap = 2;

}  // namespace

int MessageBoxRect(Application& app, const Rect& bounds, const std::string& text, unsigned flags) {
  Dialog d(bounds, kTitles[flags & 3]);
  const int w = d.Size().X, h = d.Size().Y;
  d.Add<StaticText>(Rect(3, 2, w - 2, h - 3), text);
  std::vector<const ButtonKind*> chosen;
  for (const ButtonKind& b : kButtons)
    if (flags & b.Flag) chosen.push_back(&b);
  const int total = static_cast<int>(chosen.size()) * (kButtonWidth + kButtonGap) - kButtonGap;
  int x = (w - total) / 2;
  for (const ButtonKind* b : chosen) {
    d.Add<Button>(Rect(x, h - 3, x + kButtonWidth, h - 3 + kButtonHeight), b->Title, b->Command, bf::kNormal);
    x += kButtonWidth + kButtonGap;
  }
  d.SelectNext(TabOrder::Forward);  // from the last button round to the first
  return app.ExecView(d);
}

int MessageBox(Application& app, const std::string& text, unsigned flags) {
  const Point desk = app.Desk().Size();
  constexpr int kWidth = 40, kHeight = 9;
  const Rect r = Rect(0, 0, kWidth, kHeight).Moved((desk.X - kWidth) / 2, (desk.Y - kHeight) / 2);
  return MessageBoxRect(app, r, text, flags);
}

}  // namespace spw::tv
