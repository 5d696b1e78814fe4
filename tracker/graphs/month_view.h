#pragma once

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

}  // namespace spw
