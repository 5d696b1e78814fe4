/*
 * Shows one month as a grid of days in a small window and lets clicks or keys move it month by
 * month. Month and Year hold the page shown, while today_ stays fixed and only picks the day to
 * highlight. Step keeps Month within 1 to 12, which the name and day tables rely on.
 */
#include "platform/tv/calendar.h"

#include <cstdio>

#include "platform/tv/key_codes.h"

namespace spw::tv {
namespace {
constexpr const char* kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
constexpr const char* kWeekDays = "Su Mo Tu We Th Fr Sa";
constexpr int kRows = 6, kColumns = 7;
}  // namespace

// The month must be 1 to 12, as it indexes the table. 2000 is a leap year, 1900 is not.
int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

int WeekDayOfFirst(int year, int month) {
  // Zeller's congruence for day 1, turned to 0 = Sunday.
  int y = year, m = month;
  // January and February count as months 13 and 14 of the year before, which puts the leap day at
  // the end of the year.
  if (m < 3) m += 12, --y;
  const int k = y % 100, j = y / 100;
  // January 2024 becomes month 13 of 2023: 1 + 36 + 23 + 5 + 5 + 100 = 170, and 170 % 7 = 2. The
  // return line turns that into 1, a Monday. Adding 5 * j instead of subtracting 2 * j keeps the
  // sum positive.
  const int h = (1 + 13 * (m + 1) / 5 + k + k / 4 + j / 4 + 5 * j) % 7;  // 0 = Saturday
  return (h + 6) % 7;
}

CalendarView::CalendarView(const Rect& bounds, const DosDateTime& today)
    : View(bounds), Month(today.Month), Year(today.Year), today_(today) {
  Options |= of::kSelectable;
  // Auto events let a held mouse button keep stepping through the months.
  EventMask |= ev::kMouseAuto;
}

void CalendarView::Step(int months) {
  Month += months;
  while (Month > 12) Month -= 12, ++Year;
  while (Month < 1) Month += 12, --Year;
  DrawView();
}

void CalendarView::Draw(Canvas& c) {
  const uint8_t color = MapColor(6), bold = MapColor(7);
  char head[40];
  // The fixed widths put the arrows at columns 15 and 18; the click test compares with kNextX and
  // kPrevX, so a change here must keep them in step.
  std::snprintf(head, sizeof head, "%9s %4d \x1E  \x1F ", kMonthNames[Month - 1], Year);
  c.WriteChar(0, 0, ' ', color, Size().X);
  c.WriteStr(0, 0, head, color);
  c.WriteChar(0, 1, ' ', color, Size().X);
  c.WriteStr(0, 1, kWeekDays, color);
  // Starts below 1 to leave blanks before the first: a month beginning on Wednesday (3) starts at
  // -2 and skips three cells. Six rows are needed when 31 days begin on a Saturday, 6 + 31 = 37
  // cells.
  int day = 1 - WeekDayOfFirst(Year, Month);
  const int days = DaysInMonth(Year, Month);
  for (int row = 0; row < kRows; ++row) {
    c.WriteChar(0, row + 2, ' ', color, Size().X);
    for (int col = 0; col < kColumns; ++col, ++day) {
      if (day < 1 || day > days) continue;
      char num[12];
      std::snprintf(num, sizeof num, "%2d", day);
      const bool today = Year == today_.Year && Month == today_.Month && day == today_.Day;
      c.WriteStr(col * 3, row + 2, num, today ? bold : color);
    }
  }
}

void CalendarView::HandleEvent(Event& e) {
  View::HandleEvent(e);
  if (e.What == ev::kMouseDown || e.What == ev::kMouseAuto) {
    const Point p = MakeLocal(e.Mouse.Where);
    if (p.Y == 0 && p.X == kNextX) Step(1);
    if (p.Y == 0 && p.X == kPrevX) Step(-1);
    ClearEvent(e);
  } else if (e.What == ev::kKeyDown) {
    const uint16_t key = e.Key.Code();
    if (key == kb::kDown || e.Key.Char == '+') {
      Step(1);
      ClearEvent(e);
    } else if (key == kb::kUp || e.Key.Char == '-') {
      Step(-1);
      ClearEvent(e);
    }
  }
}

CalendarWindow::CalendarWindow(const DosDateTime& today) : Window(Rect(1, 1, 23, 11), "Calendar", kNoNumber) {
  Flags &= static_cast<uint8_t>(~(wf::kZoom | wf::kGrow));
  GrowMode = 0;
  Colors = WindowPalette::Cyan;
  // The frame takes one cell on each side, leaving 20 by 8: seven columns of three less the last
  // gap, and two heading rows above six weeks.
  view_ = Insert(std::make_unique<CalendarView>(GetExtent().Grown(-1, -1), today));
}

}  // namespace spw::tv
