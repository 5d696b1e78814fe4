#include "tracker/graphs/month_view.h"

#include <algorithm>

namespace spw {
namespace {

constexpr int kPitchStep = 10, kWidthStep = 9;
constexpr int kThickest = 70, kThinnest = 20;  // pitches beyond which Up and Down stop
constexpr int kLastStart = 249;                // the last bar shown is index 249 at most
constexpr int kShiftMonths = 6;

}  // namespace

int BarsAcrossFor(const MonthView& view) { return kScreenWidth / view.BarPitch; }

void ApplyMonthAction(MonthView& v, MonthAction action) {
  switch (action) {
    case MonthAction::Up:
      if (v.BarPitch < kThickest) {
        v.BarPitch += kPitchStep;
        v.BarWidth += kWidthStep;
      }
      break;
    case MonthAction::Down:
      if (v.BarPitch > kThinnest) {
        v.StartMonth = std::max(1, v.StartMonth - 2 * v.BarsAcross - 1);
        v.BarPitch -= kPitchStep;
        v.BarWidth -= kWidthStep;
      }
      break;
    case MonthAction::Home: v.StartMonth = 1; break;
    case MonthAction::End: v.StartMonth = kLastStart - v.BarsAcross; break;
    case MonthAction::Right:
      v.StartMonth = v.StartMonth + kShiftMonths < kLastStart + 1 - v.BarsAcross ? v.StartMonth + kShiftMonths
                                                                                 : kLastStart - v.BarsAcross;
      break;
    case MonthAction::Left: v.StartMonth = v.StartMonth > kShiftMonths ? v.StartMonth - kShiftMonths : 1; break;
    default: break;
  }
}

MonthYear ListedMonthOf(MonthYear current, int startMonth, int barNumber) {
  return MonthsBefore(current, startMonth + barNumber - 2);
}

int BarNumberAt(const std::vector<int>& labelX, int x) {
  return static_cast<int>(std::count_if(labelX.begin(), labelX.end(), [x](int label) { return label <= x; }));
}

}  // namespace spw
