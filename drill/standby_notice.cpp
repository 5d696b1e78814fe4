#include "drill/standby_notice.h"

#include <string>

#include "platform/console/console.h"

namespace spw {

namespace {
constexpr int kStandbyFg = 143, kStandbyBg = 0;
constexpr int kStandbyCol = 32, kStandbyRow = 25;
}  // namespace

void StandbyNotice(TextScreen& screen) {
  screen.SetForeground(kStandbyFg);
  screen.SetBackground(kStandbyBg);
  const std::string text = "   Standby...   ";
  screen.WriteAttrText(kStandbyCol, kStandbyRow, text, static_cast<int>(text.size()), kStandbyFg, kStandbyBg);
}

}  // namespace spw
