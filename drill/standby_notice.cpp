#include "drill/standby_notice.h"

#include <string>

#include "platform/console/console.h"

namespace spw {

namespace {
constexpr int kStandbyFg = 143, kStandbyBg = 0;
constexpr int kStandbyCol = 32, kStandbyRow = 25;
}  // namespace

void StandbyNotice(Console& con) {
  con.Screen().SetForeground(kStandbyFg);
  con.Screen().SetBackground(kStandbyBg);
  const std::string text = "   Standby...   ";
  con.Screen().WriteAttrText(kStandbyCol, kStandbyRow, text, static_cast<int>(text.size()), kStandbyFg, kStandbyBg);
}

}  // namespace spw
