// The month graphs: the calendar arithmetic, the statistics pass over a small snapshot, the
// view's keys as a table, the listing in SPWX.QRY, and whole runs on the headless console.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/console/console.h"
#include "platform/console/headless_backend.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/graphics_presenter.h"
#include "platform/graphics/image_placement.h"
#include "tests/platform/graphics/graphics_fixture.h"
#include "tests/support/temp_dir.h"
#include "tests/tracker/engine/engine_fixture.h"
#include "tests/tracker/engine/month_records.h"
#include "tracker/engine/batch_run.h"
#include "tracker/engine/month_calendar.h"
#include "tracker/engine/month_listing.h"
#include "tracker/engine/month_statistics.h"
#include "tracker/graphs/month_graphs.h"
#include "tracker/graphs/month_view.h"

namespace spw::test {
namespace {

TEST(MonthView, KeysChangeThicknessAndRange) {
  struct Case {
    const char* Name;
    int Pitch, Start;
    MonthAction Action;
    int WantPitch, WantWidth, WantStart;
  };
  for (const Case& c : {Case{"down from 1", 25, 1, MonthAction::Down, 15, 14, 1},
                        Case{"down from 100", 25, 100, MonthAction::Down, 15, 14, 49},
                        Case{"down at 15", 15, 10, MonthAction::Down, 15, 14, 10},
                        Case{"up from 65", 65, 1, MonthAction::Up, 75, 68, 1},
                        Case{"up at 75", 75, 1, MonthAction::Up, 75, 68, 1},
                        Case{"end", 25, 1, MonthAction::End, 25, 23, 224},
                        Case{"right to the end", 25, 220, MonthAction::Right, 25, 23, 224},
                        Case{"right", 25, 200, MonthAction::Right, 25, 23, 206},
                        Case{"left", 25, 20, MonthAction::Left, 25, 23, 14},
                        Case{"left to 1", 25, 6, MonthAction::Left, 25, 23, 1},
                        Case{"home", 25, 120, MonthAction::Home, 25, 23, 1}}) {
    MonthView v;
    v.BarPitch = c.Pitch;
    v.BarWidth = 23 + (c.Pitch - 25) / 10 * 9;
    v.StartMonth = c.Start;
    v.BarsAcross = BarsAcrossFor(v);
    ApplyMonthAction(v, c.Action);
    EXPECT_EQ(v.BarPitch, c.WantPitch) << c.Name;
    EXPECT_EQ(v.BarWidth, c.WantWidth) << c.Name;
    EXPECT_EQ(v.StartMonth, c.WantStart) << c.Name;
  }
}

TEST(MonthListing, BarsMonthsHeadersAndDirectories) {
  const std::vector<int> labels{3, 28, 53};
  EXPECT_EQ(BarNumberAt(labels, 2), 0);
  EXPECT_EQ(BarNumberAt(labels, 3), 1);
  EXPECT_EQ(BarNumberAt(labels, 52), 2);
  EXPECT_EQ(BarNumberAt(labels, 600), 3);
  EXPECT_EQ(ListedMonthOf(kNow, 1, 0), kNow) << "left of the first label";
  EXPECT_EQ(ListedMonthOf(kNow, 1, 1), kNow);
  EXPECT_EQ(ListedMonthOf(kNow, 1, 2), (MonthYear{2, 2026}));
  EXPECT_EQ(ListedMonthOf(kNow, 7, 1), (MonthYear{9, 2025}));
  EXPECT_EQ(ListingHeader({3, 2026}), "Files Dated 3/26");
  EXPECT_EQ(ListingHeader({12, 1999}), "Files Dated 12/99");
  EXPECT_EQ(ListingHeader({1, 2005}), "Files Dated 1/5");
  EXPECT_EQ(ListingDirectory("C:\\" + std::string(35, ' ')), "C:\\" + std::string(35, ' '));
  EXPECT_EQ(ListingDirectory("C:\\DOS\\" + std::string(31, ' ')), "C:\\DOS " + std::string(31, ' '));
  const std::string full = "C:\\" + std::string(30, 'A') + "\\BCD\\";  // 38: the last backslash is column 38
  EXPECT_EQ(ListingDirectory(full), "C:\\" + std::string(30, 'A') + " BCD\\");
}

// A whole run of the month graphs on the fixture, frames as PNGs.
struct MonthRun {
  MonthRun() {
    f.Env.Set("SPW_PNG_DIR", frames.Path());
    f.WriteRecords("SPWK/SPWX.DAT", MonthRecords());
    f.Backend.PaceInput();
  }
  bool Run() {
    presenter = MakeGraphicsPresenter(f.Backend, f.Env, "spwtrk");
    graphics = std::make_unique<Graphics>(f.Env, *presenter);
    return RunMonthGraphs(*f.Sys, *graphics, false, backColor);
  }
  TempDir frames;
  EngineFixture f;
  std::unique_ptr<Presenter> presenter;
  std::unique_ptr<Graphics> graphics;
  int backColor = 0;
};

TEST(MonthGraphs, DigitListsTheLeftmostMonthAndEscLeaves) {
  MonthRun r;
  r.f.WriteHost("SPWK/SPWX.QRY", "old listing\r\n");
  r.f.Backend.PushKey('1', 0x02);
  r.f.Backend.PushKey('a', 0x1E);  // ends the listing
  r.f.Backend.PushKey(0, 0x50);    // Down: thinner bars
  r.f.Backend.PushKey(0x1B, 0x01);
  EXPECT_TRUE(r.Run());
  const std::vector<std::string> qry = r.f.DataLines("SPWX.QRY");
  ASSERT_FALSE(qry.empty());
  EXPECT_EQ(qry[0], "Files Dated 3/26") << "the old query file was deleted first";
  EXPECT_FALSE(r.graphics->IsOpen());
  EXPECT_FALSE(r.f.Con.Keys().KeyWaiting());
}

TEST(MonthGraphs, ClickListsTheBarsMonthAndRightClicksStepTheBackground) {
  MonthRun r;
  HeadlessBackend mouseTerminal(true);
  Console con(mouseTerminal);
  int buttons = 0;
  con.Mouse().MouseReset(buttons);
  mouseTerminal.PaceInput(10);  // the key after the click comes once the listing waits
  System sys{con, *r.f.Drives, r.f.Time, r.f.Env, r.f.Exec};
  mouseTerminal.PushMouse(40, 20, 2);  // right click: the next background colour
  mouseTerminal.PushMouse(40, 20, 0);
  mouseTerminal.PushClick(20, 8);  // on the counts graph
  mouseTerminal.PushKey('a', 0x1E);
  mouseTerminal.PushKey(0x1B, 0x01);
  r.presenter = MakeGraphicsPresenter(mouseTerminal, r.f.Env, "spwtrk");
  r.graphics = std::make_unique<Graphics>(r.f.Env, *r.presenter);
  r.backColor = 4;
  EXPECT_TRUE(RunMonthGraphs(sys, *r.graphics, true, r.backColor));
  EXPECT_EQ(r.backColor, 5) << "kept by the caller for the next call";
  // The picture covers columns 7 to 73: cell 20 is pixel 129, right of the sixth month label
  // (128 at pitch 25), so the click lists the sixth bar's month, five months back.
  const std::vector<std::string> qry = r.f.DataLines("SPWX.QRY");
  ASSERT_FALSE(qry.empty());
  EXPECT_EQ(qry[0], "Files Dated 10/25");
}

TEST(MonthGraphs, EnterWithoutListingWritesNothing) {
  MonthRun r;
  r.f.WriteHost("SPWK/SPWX.QRY", "old listing\r\n");
  r.f.Backend.PushKey(0, 0x3B);  // F1: the help
  r.f.Backend.PushKey(' ', 0x39);  // leaves the help
  r.f.Backend.PushKey('\r', 0x1C);
  EXPECT_FALSE(r.Run());
  EXPECT_FALSE(r.f.Exists("SPWK/SPWX.QRY"));
}

}  // namespace
}  // namespace spw::test

namespace spw::test {
namespace {

TEST(MonthGraphs, WithoutGraphicsTheReasonWaitsForEnterAndNothingIsCounted) {
  struct Case {
    const char* Name;
    bool NoFonts;
    const char* Line;
  };
  for (const Case& c : {Case{"cga", false, "This program requires a VGA monitor or better..."},
                        Case{"no fonts", true, "cannot register bgi driver"}}) {
    MonthRun r;
    TempDir noFonts;
    if (c.NoFonts)
      r.f.Env.Set("SPW_FONT_DIR", noFonts.Path());
    else
      r.f.Env.Set("SPW_ADAPTER", "cga");
    r.f.WriteHost("SPWK/SPWX.QRY", "old listing\r\n");
    r.f.Backend.PushKey(' ', 0x39);  // not Enter: the message waits on
    r.f.Backend.PushKey('\r', 0x1C);
    EXPECT_FALSE(r.Run()) << c.Name;
    EXPECT_EQ(r.f.Con.Screen().RowText(1).substr(0, std::string(c.Line).size()), c.Line) << c.Name;
    EXPECT_FALSE(r.f.Con.Keys().KeyWaiting()) << c.Name << ": Enter was read";
    EXPECT_FALSE(r.f.Exists("SPWK/SPWX.QRY")) << c.Name;
  }
}

}  // namespace
}  // namespace spw::test
