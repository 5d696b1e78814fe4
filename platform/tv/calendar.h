#pragma once
#include "platform/dos/clock.h"
#include "platform/tv/window.h"

namespace spw::tv {

// A month: its name and year, ▲ (next month) and ▼ (previous month), the week days and
// the dates, today's in the bold colour. '+' or Down shows the next month, '-' or Up the
// previous one; clicks on ▲ and ▼ do the same.
class CalendarView : public View {
 public:
  CalendarView(const Rect& bounds, const DosDateTime& today);
  int Month, Year;
  void Draw(Canvas& c) override;
  void HandleEvent(Event& e) override;
  void Step(int months);
  static constexpr int kNextX = 15, kPrevX = 18;

 private:
  DosDateTime today_;
};

// The "Calendar" window (cyan, 22 x 10, not resizable or zoomable) holding a month view.
class CalendarWindow : public Window {
 public:
  explicit CalendarWindow(const DosDateTime& today);
  CalendarView& View() { return *view_; }

 private:
  CalendarView* view_;
};

// Days in a month and the week day (0 Sunday) of its first day.
int DaysInMonth(int year, int month);
int WeekDayOfFirst(int year, int month);

}  // namespace spw::tv
