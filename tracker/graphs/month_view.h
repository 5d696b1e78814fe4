#pragma once
#include <vector>

#include "tracker/engine/month_calendar.h"

namespace spw {

inline constexpr int kScreenWidth = 640;

// The bars the month graphs show: their pitch and width in pixels and the month index of
// the leftmost bar. BarsAcross is that of the last drawing.
struct MonthView {
  int BarPitch = 25;
  int BarWidth = 23;
  int StartMonth = 1;
  int BarsAcross = kScreenWidth / 25;
};

// What a key or a button asks of the month graphs.
enum class MonthAction { None, Up, Down, Left, Right, Home, End, Help, Menu, Enter, Escape };

// Changes the view for a thickness or range action; others leave it as it is.
void ApplyMonthAction(MonthView& view, MonthAction action);

// The bars across the screen at the view's pitch.
int BarsAcrossFor(const MonthView& view);

// The month a listing is asked for: bar number i of the view (1 the leftmost) lists the
// month StartMonth + i - 2 months before the current one (the current month when that is
// 0 or less).
MonthYear ListedMonthOf(MonthYear current, int startMonth, int barNumber);

// The bar number of a click at column x: the labels at or left of it.
int BarNumberAt(const std::vector<int>& labelX, int x);

}  // namespace spw
