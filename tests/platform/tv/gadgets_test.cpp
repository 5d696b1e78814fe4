/*
 * Tests the calendar, the calculator and the shell command of the application. The two gadgets are
 * run with queued keys or clicks and then checked by their screen cells, and the calculator also
 * by its display text. The calendar takes its month from the fixture's fixed clock, so the
 * expected weeks do not depend on the day of the run.
 */
#include <gtest/gtest.h>

#include "platform/tv/calculator.h"
#include "platform/tv/calendar.h"
#include "platform/tv/commands.h"
#include "tests/platform/tv/tv_fixture.h"

namespace spw::tv {
namespace {

// The calendar window sits at (1, 1) of the desktop; its month view starts at screen (2, 3).
TEST(Calendar, FixedMonth) {
  test::TvFixture f;  // today: Tuesday 22 December 2026
  f.App.InsertWindow(std::make_unique<CalendarWindow>(f.Clock.Now()));
  f.Run();
  EXPECT_EQ(f.Cells(1, 2, 22).substr(6, 10), " Calendar ");
  EXPECT_EQ(f.Cells(2, 3, 20), " December 2026 \x1E  \x1F ");
  EXPECT_EQ(f.Cells(2, 4, 20), "Su Mo Tu We Th Fr Sa");
  // The month starts on a Tuesday, so two empty days of three cells come before it.
  EXPECT_EQ(f.Cells(2, 5, 20), "       1  2  3  4  5");
  EXPECT_EQ(f.Cells(2, 8, 20), "20 21 22 23 24 25 26");
  EXPECT_EQ(f.Cells(2, 9, 20), "27 28 29 30 31      ");
  // Tuesday is at column 2 + 2 * 3 = 8 and the 22nd in the fourth week, on row 5 + 3 = 8. The next
  // check reads the day before it.
  EXPECT_EQ(f.Attr(8, 8), 0x21) << "today in the bold colour";
  EXPECT_EQ(f.Attr(5, 8), 0x3E);
  EXPECT_EQ(f.Attr(1, 2), 0x3F) << "a cyan window";
}

TEST(Calendar, KeysAndClicksChangeTheMonth) {
  struct Case {
    const char* Name;
    std::function<void(test::TvFixture&)> Input;
    std::string Head;
    std::string FirstWeek;
  };
  // The Down key goes forward like +, while a click on the down arrow goes back a month. Fourteen
  // steps from December 2026 reach February 2028. The 17 cells compared end with Friday, where
  // January 2027 has its first day.
  const std::vector<Case> cases = {
      {"+ to January", [](auto& f) { f.Text("+"); }, "  January 2027", "                1"},
      {"Down twice", [](auto& f) { f.Keys({kb::kDown, kb::kDown}); }, " February 2027", "    1  2  3  4  5"},
      {"- to November", [](auto& f) { f.Text("-"); }, " November 2026", " 1  2  3  4  5  6"},
      {"a click on the down arrow", [](auto& f) { f.Click(20, 3); }, " November 2026", " 1  2  3  4  5  6"},
      {"a click on the up arrow", [](auto& f) { f.Click(17, 3); }, "  January 2027", "                1"},
      {"a leap February", [](auto& f) { for (int i = 0; i < 14; ++i) f.Text("+"); }, " February 2028", "       1  2  3  4"},
  };
  for (const Case& c : cases) {
    test::TvFixture f;
    f.App.InsertWindow(std::make_unique<CalendarWindow>(f.Clock.Now()));
    c.Input(f);
    f.Run();
    EXPECT_EQ(f.Cells(2, 3, 14), c.Head) << c.Name;
    EXPECT_EQ(f.Cells(2, 5, 17), c.FirstWeek) << c.Name;
  }
  // Years divisible by 4 are leap years, except full centuries not divisible by 400: 2100 has 28
  // days, 2000 has 29.
  EXPECT_EQ(DaysInMonth(2028, 2), 29);
  EXPECT_EQ(DaysInMonth(2100, 2), 28);
  EXPECT_EQ(DaysInMonth(2000, 2), 29);
}

// The calculator sits at (5, 3) of the desktop: its display at screen (8, 6), button i at
// screen (7 + (i % 4) * 5, 8 + (i / 4) * 2).
TEST(Calculator, LooksLikeTheClassic) {
  test::TvFixture f;
  Calculator calc;
  f.RunView(calc);
  EXPECT_EQ(f.Cells(5, 4, 24).substr(6, 12), " Calculator ");
  EXPECT_EQ(f.Cells(8, 6, 18), "                0 ");
  EXPECT_EQ(f.Attr(8, 6), 0x1F);
  EXPECT_EQ(f.Cells(7, 8, 20), "  C \xDC  \x1B \xDC  % \xDC  \xF1 \xDC");
  EXPECT_EQ(f.Cells(7, 10, 20), "  7 \xDC  8 \xDC  9 \xDC  / \xDC");
  EXPECT_EQ(f.Cells(7, 16, 20), "  0 \xDC  . \xDC  = \xDC  + \xDC");
}

TEST(Calculator, Sums) {
  struct Case {
    const char* Keys;
    std::string Shown;
  };
  // Operators work from left to right as they are typed. A percentage is taken of the first
  // operand: 10% of 50 is 5, giving 55. An error stays through further digits until C clears it. _
  // changes the sign, a second point is ignored, and digits after the fifteenth are dropped. The
  // first character shown is the sign or a blank.
  const std::vector<Case> cases = {
      {"12+30=", " 42"},    {"2*3+4=", " 10"},     {"1.5*4\r", " 6"},    {"7/0=", "Error"},
      {"7/0=C", " 0"},      {"7/0=5", "Error"},    {"95\b", " 9"},       {"5_", "-5"},
      {"5_*3=", "-15"},     {"50+10%", " 55"},     {"1/3=", " 0.333333333333"},
      {"1..5+1=", " 2.5"},  {"1234567890123456789", " 123456789012345"},
  };
  for (const Case& c : cases) {
    test::TvFixture f;
    Calculator calc;
    f.Text(c.Keys);
    f.RunView(calc);
    EXPECT_EQ(calc.Display().Text(), c.Shown) << c.Keys;
  }
}

TEST(Calculator, ButtonsByMouse) {
  test::TvFixture f;
  Calculator calc;
  // The 2 added moves the click from the button's left edge onto its face. Button 19 is in column
  // 3 of row 4, so the click lands at (24, 16).
  auto click = [&](int i) { f.Click(7 + (i % 4) * 5 + 2, 8 + (i / 4) * 2); };
  click(4);   // 7
  click(19);  // +
  click(5);   // 8
  click(18);  // =
  f.RunView(calc);
  EXPECT_EQ(calc.Display().Text(), " 15");
  EXPECT_EQ(f.Cells(8, 6, 18), "               15 ");
}

TEST(DosShell, RunsTheUsersShellAndRedraws) {
  for (const std::string shell : {"", "/bin/bash"}) {
    test::TvFixture f;
    // In the first round SHELL is not set at all, and /bin/sh is expected in its place.
    if (!shell.empty()) f.Env.Set("SHELL", shell);
    f.App.DosShell();
    // Has to stop the test on a wrong count, because Runs[0] is read next.
    ASSERT_EQ(f.Exec.Runs.size(), 1u);
    EXPECT_EQ(f.Exec.Runs[0], shell.empty() ? "/bin/sh" : shell);
    EXPECT_EQ(f.Char(0, 5), 0xB0) << "the desktop is drawn again";
  }
}

}  // namespace
}  // namespace spw::tv
