#include "tracker/ui/progress_box.h"

#include <string>

#include "platform/console/console.h"
#include "textui/screen_pacer.h"
#include "textui/screen_services.h"
#include "tracker/ui/random_source.h"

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
  savedScreen_.Restore(screen_);
  const int x = 1 + random_.Below(kColumnChoices);
  const int y = kFirstRow + random_.Below(kRowChoices);
  screen_.SetWindow(1, 1, 80, 25);
  const std::string inner(kBoxWidth - 2, '\xC4');
  screen_.GotoCell(x, y);
  screen_.Write("\xDA" + inner + "\xBF");
  screen_.GotoCell(x, y + 1);
  screen_.Write("\xB3" + std::string(kBoxWidth - 2, ' ') + "\xB3");
  screen_.GotoCell(x, y + 2);
  screen_.Write("\xC0" + inner + "\xD9");
  screen_.GotoCell(x + 2, y + 1);
  screen_.SetForeground(kBoxTextColor);
  screen_.Write(counter_ == 0 ? "Sorting..." + std::to_string(percent) + "%" : std::string("Comparing..."));
  screen_.SetForeground(kNormalColor);
  if (pacer_.Due()) pacer_.Flush();
}

}  // namespace spw
