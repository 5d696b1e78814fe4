#include "tracker/ui/progress_box.h"

#include <string>

#include "platform/console/console.h"
#include "textui/screen_services.h"
#include "tracker/ui/random_source.h"
#include "tracker/ui/screen_pacer.h"

namespace spw {

namespace {
constexpr int kDrawEvery = 900;
constexpr int kBoxWidth = 16;
constexpr int kColumnChoices = 60;
constexpr int kRowChoices = 17;
constexpr int kFirstRow = 3;
constexpr int kBoxTextColor = 142;  // blinking yellow
constexpr int kNormalColor = 11;    // light cyan
}  // namespace

void ProgressBox::Show(int64_t percent) {
  ++counter_;
  if (counter_ % kDrawEvery != 0) return;
  RestoreScreen(con_, savedScreen_);
  const int x = 1 + random_.Below(kColumnChoices);
  const int y = kFirstRow + random_.Below(kRowChoices);
  con_.SetWindow(1, 1, 80, 25);
  const std::string inner(kBoxWidth - 2, '\xC4');
  con_.GotoCell(x, y);
  con_.Write("\xDA" + inner + "\xBF");
  con_.GotoCell(x, y + 1);
  con_.Write("\xB3" + std::string(kBoxWidth - 2, ' ') + "\xB3");
  con_.GotoCell(x, y + 2);
  con_.Write("\xC0" + inner + "\xD9");
  con_.GotoCell(x + 2, y + 1);
  con_.SetForeground(kBoxTextColor);
  con_.Write(counter_ == 0 ? "Sorting..." + std::to_string(percent) + "%" : std::string("Comparing..."));
  con_.SetForeground(kNormalColor);
  if (pacer_.Due()) pacer_.Flush();
}

}  // namespace spw
