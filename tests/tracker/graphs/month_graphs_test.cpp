// The month graphs: the calendar arithmetic, the statistics pass over a small snapshot, the
// view's keys as a table, the listing in SPWX.QRY, and whole runs on the headless console.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/graphics/graphics.h"
#include "platform/graphics/graphics_presenter.h"
#include "platform/console/console.h"
#include "platform/console/headless_backend.h"
#include "platform/graphics/image_placement.h"
#include "tests/platform/graphics/graphics_fixture.h"
#include "tests/support/temp_dir.h"
#include "tests/tracker/engine/engine_fixture.h"
#include "tracker/engine/batch_run.h"
#include "tracker/graphs/month_calendar.h"
#include "tracker/graphs/month_graphs.h"
#include "tracker/graphs/month_listing.h"
#include "tracker/graphs/month_statistics.h"
#include "tracker/graphs/month_view.h"

namespace spw::test {
namespace {

const MonthYear kNow{3, 2026};  // the fixture's clock: 2026-03-04

TEST(MonthCalendar, YearsMonthsAndColumns) {
  struct YearCase {
    int Yy, Current, Full;
  };
  for (const YearCase& c : {YearCase{26, 2026, 2026}, YearCase{0, 2026, 2000}, YearCase{27, 2026, 1927},
                            YearCase{99, 2026, 1999}, YearCase{93, 1993, 1993}, YearCase{0, 2100, 2100}})
    EXPECT_EQ(FullYear(c.Yy, c.Current), c.Full) << c.Yy << " in " << c.Current;
  EXPECT_EQ(MonthsBefore(kNow, 0), kNow);
  EXPECT_EQ(MonthsBefore(kNow, -3), kNow);
  EXPECT_EQ(MonthsBefore(kNow, 3), (MonthYear{12, 2025}));
  EXPECT_EQ(MonthsBefore(kNow, 247), (MonthYear{8, 2005}));
  EXPECT_EQ(MonthIndex(kNow, {3, 2026}), 1);
  EXPECT_EQ(MonthIndex(kNow, {4, 2026}), 0);
  EXPECT_EQ(MonthIndex(kNow, {6, 2005}), 250);
  EXPECT_EQ(ReadColumnNumber("07").Value, 7);
  EXPECT_EQ(ReadColumnNumber("X3").ErrorPosition, 1);
  EXPECT_EQ(ReadColumnNumber("1?").ErrorPosition, 2);
  EXPECT_EQ(ReadColumnNumber("").ErrorPosition, 1);
}

class RecordingProgress : public MonthStatisticsProgress {
 public:
  void Reached(int64_t n, int64_t total) override { Events.push_back(std::to_string(n) + "/" + std::to_string(total)); }
  void ColumnError(const char* column, int position) override {
    Events.push_back(std::string(column) + " " + std::to_string(position));
  }
  std::vector<std::string> Events;
};

SnapshotRecord Dated(const std::string& dir, const std::string& name, uint64_t size, int year, int month) {
  return FileRecord(dir, name, size, DosDate(year, month, 15), DosTime(12, 30, 0));
}

// Files of this month (two), last month, next month, 249 months back, 250 months back,
// one of 1999 and one of 2000.
std::vector<SnapshotRecord> MonthRecords() {
  return {Dated("C:\\", "NOW.TXT", 100, 2026, 3),          Dated("C:\\DOS\\", "NOW2.TXT", 5000, 2026, 3),
          Dated("C:\\DOS\\", "LAST.TXT", 7, 2026, 2),       Dated("C:\\DOS\\", "NEXT.TXT", 9, 2026, 4),
          Dated("C:\\OLD\\", "EDGE.TXT", 11, 2005, 6),      Dated("C:\\OLD\\", "OLDER.TXT", 13, 2005, 5),
          Dated("C:\\OLD\\", "Y1999.TXT", 17, 1999, 12),    Dated("C:\\OLD\\", "Y2000.TXT", 19, 2000, 1)};
}

TEST(MonthStatistics, CountsAndFlagsByMonth) {
  EngineFixture f;
  std::vector<SnapshotRecord> records = MonthRecords();
  SnapshotRecord corrupt = Dated("C:\\", "BAD.TXT", 23, 2026, 3);
  corrupt.Bytes[63] = 'X';  // column 63: the month's first digit
  records.push_back(corrupt);
  for (int i = 0; i < 91; ++i) records.push_back(Dated("C:\\", "FILL" + std::to_string(i), 1, 2025, 3));
  f.WriteRecords("SPWK/SPWX.DAT", records);
  RecordingProgress progress;
  const MonthStatistics s = ReadMonthStatistics(*f.Drives, f.Time, "C:\\SPWK\\SPWX.DAT", kNow, progress);
  EXPECT_EQ(s.MonthCounts[1], 2);
  EXPECT_EQ(s.MonthSizes[1], 5100);
  EXPECT_EQ(s.MonthCounts[2], 1);
  EXPECT_EQ(s.MonthCounts[250], 1) << "249 months back";
  EXPECT_EQ(s.MonthCounts[13], 91);
  EXPECT_EQ(s.MonthCounts[4], 1) << "the corrupt month counts as 0: index 4";
  EXPECT_TRUE(s.FutureSeen);
  EXPECT_TRUE(s.OlderSeen);
  EXPECT_EQ(progress.Events, (std::vector<std::string>{"month 1", "50/100", "100/100"}));
}

TEST(MonthStatistics, SizesOfARealSnapshotAreExact) {
  EngineFixture f;
  f.MakeFile("BIG.ISO", 5000000123ULL, DosDate(2026, 2, 10));  // its size field is cut
  f.MakeFile("SMALL.TXT", 77, DosDate(2026, 2, 11));
  RunBatchNewStatistics(*f.Sys);
  RecordingProgress progress;
  const MonthStatistics s = ReadMonthStatistics(*f.Drives, f.Time, "C:\\SPWK\\SPWX.DAT", kNow, progress);
  EXPECT_EQ(s.MonthCounts[2], 2);
  EXPECT_EQ(s.MonthSizes[2], 5000000200LL);
}

TEST(MonthStatistics, WithoutLaterOrOlderFilesNoFlags) {
  EngineFixture f;
  f.WriteRecords("SPWK/SPWX.DAT", {Dated("C:\\", "A", 1, 2026, 3), Dated("C:\\", "B", 1, 2006, 3)});
  RecordingProgress progress;
  const MonthStatistics s = ReadMonthStatistics(*f.Drives, f.Time, "C:\\SPWK\\SPWX.DAT", kNow, progress);
  EXPECT_FALSE(s.FutureSeen);
  EXPECT_FALSE(s.OlderSeen);
  EXPECT_EQ(s.MonthCounts[241], 1) << "2000s files count where they belong";
}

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

class CountedLines : public ListingLines {
 public:
  void Listed(std::string_view) override { ++Count; }
  int Count = 0;
};

std::string Lines(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

TEST(MonthListing, QueryFileWithTagsAndTheSpaceLineBetweenListings) {
  EngineFixture f;
  f.WriteRecords("SPWK/SPWX.DAT", MonthRecords());
  CountedLines lines;
  const std::string dat = "C:\\SPWK\\SPWX.DAT", qry = "C:\\SPWK\\SPWX.QRY";
  WriteMonthListing(*f.Drives, f.Time, dat, qry, kNow, kNow, lines);
  WriteMonthListing(*f.Drives, f.Time, dat, qry, kNow, MonthsBefore(kNow, kDistantMonthsBack), lines);
  const std::string rule(32, '\xC4'), blank(31, ' ');
  EXPECT_EQ(Lines(f.DataLines("SPWX.QRY")),
            "Files Dated 3/26\n" + rule + "\n"
            " \nDirectory C:\\" + std::string(35, ' ') + "\n \n"
            "NOW.TXT             100 03/15/26 12:30:00\n"
            " \nDirectory C:\\DOS" + std::string(32, ' ') + "\n \n"
            "NOW2.TXT          5,000 03/15/26 12:30:00\n"
            "NEXT.TXT              9 04/15/26 12:30:00 <=== in future\n"
            " \n"
            "Files Dated 8/5\n" + rule + "\n"
            " \nDirectory C:\\OLD" + std::string(32, ' ') + "\n \n"
            "EDGE.TXT             11 06/15/05 12:30:00 <=== in distant past\n"
            "OLDER.TXT            13 05/15/05 12:30:00 <=== in distant past\n"
            "Y1999.TXT            17 12/15/99 12:30:00 <=== in distant past\n"
            "Y2000.TXT            19 01/15/00 12:30:00 <=== in distant past\n");
  EXPECT_EQ(lines.Count, 7);
}

// Control bytes of a damaged snapshot's directory and name fields never reach the listing.
TEST(MonthListing, ControlBytesOfADamagedSnapshotAreListedAsQuestionMarks) {
  EngineFixture f;
  SnapshotRecord r = FileRecord("C:\\ESC\\", "BELL.TXT", 5, DosDate(2026, 3, 15), 0);
  r.Bytes[1 + 3] = 0x1B;
  r.Bytes[1 + 38 + 1] = 0x07;
  f.WriteRecords("SPWK/SPWX.DAT", {r});
  CountedLines lines;
  WriteMonthListing(*f.Drives, f.Time, "C:\\SPWK\\SPWX.DAT", "C:\\SPWK\\SPWX.QRY", kNow, kNow, lines);
  const std::vector<std::string> qry = f.DataLines("SPWX.QRY");
  ASSERT_EQ(qry.size(), 6u);
  EXPECT_EQ(qry[3], "Directory C:\\?SC " + std::string(31, ' '));
  EXPECT_EQ(qry[5], "B?LL.TXT              5 03/15/26 00:00:00");
}

TEST(MonthListing, ARealSnapshotListsCutDirectoriesAndNamesWhole) {
  EngineFixture f;
  const std::string deep = "Projects/quarterly-reports-of-the-year";  // C:\Projects\quarterly-... is 41 characters
  f.MakeDir("Projects");
  f.MakeDir(deep);
  f.MakeFile(deep + "/summary-for-the-board.txt", 1200, DosDate(2026, 3, 2));
  f.MakeFile(deep + "/NOTES.TXT", 5, DosDate(2026, 3, 2));
  f.MakeFile("Projects/A.TXT", 7, DosDate(2026, 3, 2));
  RunBatchNewStatistics(*f.Sys);
  CountedLines lines;
  WriteMonthListing(*f.Drives, f.Time, "C:\\SPWK\\SPWX.DAT", "C:\\SPWK\\SPWX.QRY", kNow, kNow, lines);
  const std::vector<std::string> qry = f.DataLines("SPWX.QRY");
  auto has = [&](const std::string& line) { return std::find(qry.begin(), qry.end(), line) != qry.end(); };
  EXPECT_TRUE(has("Directory C:\\Projects" + std::string(27, ' '))) << "a directory that fits as the field has it";
  EXPECT_TRUE(has("Directory C:\\Projects\\quarterly-reports-of-the-year"));
  bool longName = false;
  for (const std::string& l : qry) longName = longName || l.find("  summary-for-the-board.txt") != std::string::npos;
  EXPECT_TRUE(longName) << "the cut name follows the line";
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
