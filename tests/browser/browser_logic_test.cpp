// Colour schemes, row texts, the scroll bar, the status-line map, the search and the
// navigation arithmetic, on records held in memory.
#include <gtest/gtest.h>

#include "tree/tree_prefix.h"

#include "browser/color_scheme.h"
#include "browser/fast_track_search.h"
#include "browser/navigation.h"
#include "browser/place_on_directory.h"
#include "browser/scroll_bar.h"
#include "browser/status_line.h"
#include "tree/tree_row_text.h"
#include "tests/browser/browser_fixture.h"

namespace spw::test {
namespace {

TEST(ColorSchemeTest, ChoiceFromParameterAndVariable) {
  struct Case {
    const char* Param;  // nullptr: no parameter
    const char* Var;
    int Scheme;
  } cases[] = {
      {nullptr, "", 1},  {"3", "", 3},      {"7", "", 1},    {"0", "", 1},    {nullptr, "2", 2},
      {"D:", "2", 2},    {"PRINT", "4", 4}, {"5", "2", 5},   {"12", "2", 1},  {"1x", "3", 1},
      {nullptr, "x", 1}, {nullptr, "6", 1}, {"7", "3", 3},   {"0", "5", 5},
  };
  for (const Case& c : cases) {
    std::string p = c.Param ? c.Param : "";
    EXPECT_EQ(ChooseSchemeNumber(c.Param ? &p : nullptr, c.Var), c.Scheme)
        << (c.Param ? c.Param : "(none)") << " / " << c.Var;
  }
}

TEST(TreeRowTextTest, AttributeMarks) {
  struct Case {
    int Byte;
    const char* Mark;
  } cases[] = {{0x10, " "},         {0x20, " "},         {0x11, " (R)"},   {0x12, " (H)"},   {0x13, " (HR)"},
               {0x14, " (S)"},      {0x15, " (RS)"},     {0x16, " (HS)"},  {0x17, " (HRS)"}, {0x30, " (A)"},
               {0x31, " (AR)"},     {0x32, " (AH)"},     {0x33, " (AHR)"}, {0x34, " (AS)"},  {0x35, " (ARS)"},
               {0x36, " (AHS)"},    {0x37, " (AHRS)"},   {0x18, " ?"},     {0x00, " ?"},     {0xFF, " ?"}};
  for (const Case& c : cases) EXPECT_EQ(AttributeMark(std::string(1, static_cast<char>(c.Byte))), c.Mark) << c.Byte;
  EXPECT_EQ(AttributeMark(""), " ?");
}

TEST(TreeRowTextTest, RowFieldsAndLongValues) {
  TreeRecord half = MakeRecord("\xC3\xC4" "DOS", "C:\\DOS", 1000000, "   1,234,567", 0x32, 12, 3);
  EXPECT_EQ(TreeRowText(half, 2000000),
            " \xC3\xC4" "DOS (AH)             1,000,000    1,234,567     12     50.00%      3");
  TreeRecord leaf = MakeRecord("\xC0\xC4" "X", "C:\\X", 7, std::string(12, ' '), 0x10, 0, 1);
  // Screen columns 62 to 74 (the row starts at column 4): percent, "%   ", no dirs count.
  EXPECT_EQ(TreeRowText(leaf, 2000000).substr(58), " 0.00%       ");
  // A share of 100.00 and a 13-character cumulative size push the row to the right.
  TreeRecord all = MakeRecord("A", "C:\\A", 2000000, "1,234,567,890", 0x10, 1, 2);
  std::string row = TreeRowText(all, 2000000);
  EXPECT_EQ(row.substr(34, 13), "1,234,567,890");
  EXPECT_NE(row.find("100.00%   "), std::string::npos);
  EXPECT_EQ(PercentText(5, 0), " 0.00");  // a disk of unknown size
  EXPECT_EQ(TotalsText(10000000, 6000000, 4000000), "Total 10,000,000 - Current Used 6,000,000 = Free 4,000,000");
  EXPECT_EQ(ReportTotalsText(1000, 1, 999), "Disk Size  1,000 -  Total Used  1 = Free Space  999");
}

// Rows of a large drive in the 74 columns of the list area (screen columns 4 to 77). A row
// that fits keeps its layout; a longer one closes up the five blanks before the percent,
// then the three after "%" (one blank stays in each), and only then runs past the edge.
TEST(TreeRowTextTest, LongValuesCloseUpTheGapsBeforeTheEdge) {
  constexpr size_t kWidth = 74;
  const std::string root = "\\ (ROOT)            ";  // name and mark in 20 columns
  const std::string sub = "\xC3\xC4" "USR               ";
  struct Case {
    TreeRecord Rec;
    int64_t Disk;
    std::string Row;
  } cases[] = {
      // 13-character cumulative size: 73 columns, the layout as it is.
      {MakeRecord("\\ (ROOT)", "C:\\", 1379554, "2,637,070,034", 0x20, 11, 2011), 100000000000,
       " " + root + "   1,379,554 2,637,070,034     11      0.00%   2,011"},
      // 15-character cumulative size and a 6-character count: 76 columns, the gap before the
      // percent gives 2 of its 5 blanks.
      {MakeRecord("\\ (ROOT)", "C:\\", 1379554, "123,456,789,012", 0x20, 11, 32767), 1000000000000,
       " " + root + "   1,379,554 123,456,789,012     11    0.00%   32,767"},
      // 13-character size: 72 columns, as it is.
      {MakeRecord("\xC3\xC4" "USR", "C:\\USR", 1000000000, "   1,234,567", 0x10, 7, 3), 2000000000,
       " " + sub + "1,000,000,000    1,234,567      7     50.00%      3"},
      // "32,767" directories: 73 columns, as it is (the last digit in the arrow column).
      {MakeRecord("\\ (ROOT)", "C:\\", 5, "  19,999,999", 0x20, 3, 32767), 1000000000,
       " " + root + "           5   19,999,999      3      0.00%   32,767"},
      // All together: 13-character size, 15-character cumulative size, 100.00%, 32,767
      // directories: 79 columns; the first gap gives 4 blanks, the second 1.
      {MakeRecord("\\ (ROOT)", "C:\\", 1234567890, "123,456,789,012", 0x20, 999999, 32767), 1234567890,
       " " + root + "1,234,567,890 123,456,789,012 999,999 100.00%  32,767"},
      // Still too long with both gaps closed (size and files past their widths): 87 columns
      // give 6 blanks and stay 81; the name gives its last 7 columns, no digit is cut.
      {MakeRecord("\\ (ROOT)", "C:\\", 100000000000000, "123,456,789,012", 0x20, 1000000, 32767), 100000000000000,
       " " + root.substr(0, 13) + "100,000,000,000,000 123,456,789,012 1,000,000 100.00% 32,767"},
      // No directory count: the blanks at the row's end are no reason to close up.
      {MakeRecord("\xC3\xC4" "USR", "C:\\USR", 1234567890, "123,456,789,012", 0x10, 5, 1), 1000000000000,
       " " + sub + "1,234,567,890 123,456,789,012      5      0.12%       "},
  };
  for (const Case& c : cases) EXPECT_EQ(TreeRowText(c.Rec, c.Disk, kWidth), c.Row) << c.Rec.CumSizeText;
  // Without a width the row keeps every blank (the report and the layout tests).
  EXPECT_EQ(TreeRowText(cases[4].Rec, cases[4].Disk),
            " " + root + "1,234,567,890 123,456,789,012 999,999     100.00%   32,767");
}

// Rows from exact facts: the figures a record cannot hold, and the names of deep directories.
TEST(TreeRowTextTest, ExactFactsAndDeepNames) {
  constexpr size_t kWidth = 74;
  const auto factsOf = [](const TreeRecord& rec, int64_t own, int64_t total, int64_t files, int64_t dirs,
                          const std::string& name) {
    DirectoryFacts f = FactsOfRecord(rec);
    f.OwnSize = own;
    f.BranchTotal = total;
    f.FileCount = files;
    f.BranchDirCount = dirs;
    f.Name = name;
    f.Exact = true;
    return f;
  };
  // A 5 GB directory in a 1.5 TB branch of 40,001 directories, on a 2 TB disk.
  TreeRecord vm = MakeRecord("\xC3\xC4" "vm", "C:\\vm", 2147483647, "999,999,999,999", 0x10, 1, 32767);
  EXPECT_EQ(TreeRowText(vm, factsOf(vm, 5368709120, 1500000000000, 1, 40001, "vm"), 2000000000000, kWidth),
            " \xC3\xC4" "vm                5,368,709,120 1,500,000,000,000      1  0.27%  40,001");
  // Equal own size and total: the blank cumulative size of the record's rule.
  TreeRecord leaf = MakeRecord("\xC0\xC4" "x", "C:\\x", 2147483647, "2,147,483,648", 0x10, 0, 1);
  EXPECT_EQ(TreeRowText(leaf, factsOf(leaf, 3000000000, 3000000000, 0, 1, "x"), 0, kWidth).substr(21, 26),
            "3,000,000,000             ");
  // The full name in place of the record's cut one.
  TreeRecord cut = MakeRecord("\xC0\xC4" "a_really_long", "C:\\a_really_long", 1, std::string(12, ' '), 0x10, 0, 1);
  EXPECT_EQ(RowName(cut, factsOf(cut, 1, 1, 0, 1, "a_really_long_directory_name")),
            "\xC0\xC4" "a_really_long_directory_name ");
  // Deep directories: while the prefix leaves 8 of the 20 columns it stays (the row cuts a
  // longer name); below that a name that does not fit in what is left gets the depth and its
  // own connector in front of it. The attribute mark does not count.
  struct Case {
    int Depth;
    bool Later;
    std::string Name, Shown;
  } cases[] = {
      {5, false, "abcdefghij", std::string("\xB3 \xB3 \xB3 \xB3 \xC0\xC4") + "abcdefghij "},
      {6, true, "bin", std::string("\xB3 \xB3 \xB3 \xB3 \xB3 \xC3\xC4") + "bin "},
      {6, false, "internal", std::string("\xB3 \xB3 \xB3 \xB3 \xB3 \xC0\xC4") + "internal "},
      {6, true, "abcdefghij", std::string("\xB3 \xB3 \xB3 \xB3 \xB3 \xC3\xC4") + "abcdefghij "},
      {7, false, "abcdef", std::string("\xB3 \xB3 \xB3 \xB3 \xB3 \xB3 \xC0\xC4") + "abcdef "},
      {7, true, "abcdefg", std::string("7\xC3\xC4") + "abcdefg "},
      {40, false, "deepest", std::string("40\xC0\xC4") + "deepest "},
  };
  for (const Case& c : cases) {
    std::string prefix;
    for (int level = 1; level < c.Depth; ++level) prefix += "\xB3 ";
    prefix += c.Later ? "\xC3\xC4" : "\xC0\xC4";
    TreeRecord rec = MakeRecord(TreeName(prefix, c.Name), "C:\\d", 0, std::string(12, ' '), 0x10, 0, 1);
    DirectoryFacts f = factsOf(rec, 0, 0, 0, 1, c.Name);
    f.Depth = c.Depth;
    f.LaterSibling = c.Later;
    EXPECT_EQ(RowName(rec, f), c.Shown) << c.Depth << " " << c.Name;
  }
}

// The totals line stays inside the frame (74 columns) and its numbers whole.
TEST(TreeRowTextTest, TotalsLineFitsTheFrame) {
  struct Case {
    int64_t Size, Used, Free;
    std::string Line;
  } cases[] = {
      {10000000, 6000000, 4000000, " Total 10,000,000 - Current Used 6,000,000 = Free 4,000,000 "},
      {1000204886016, 250000000000, 750204886016,
       "Total 1,000,204,886,016 - Used 250,000,000,000 = Free 750,204,886,016"},
      {100000000000000000, 10000000000000000, 90000000000000000,
       "100,000,000,000,000,000 - 10,000,000,000,000,000 = 90,000,000,000,000,000"},
  };
  for (const Case& c : cases) EXPECT_EQ(TotalsLine(c.Size, c.Used, c.Free), c.Line);
}

TEST(ScrollBarTest, ThumbRows) {
  // p = (top + cursor) x 100 / count (integer division); the thumb goes on the first row r with p <= f(r).
  EXPECT_EQ(ScrollThumbRow(0, 1, 7), 8);        // p = 14: f(7) = 10, f(8) = 16
  EXPECT_EQ(ScrollThumbRow(0, 1, 1000), 7);     // p = 0
  EXPECT_EQ(ScrollThumbRow(983, 17, 1000), 21); // p = 100: no row, the last one
  EXPECT_EQ(ScrollThumbRow(0, 0, 0), 7);        // an empty tree
  // 300,000 records: the middle of the tree is in the middle of the track, without overflow.
  EXPECT_EQ(ScrollThumbRow(149990, 10, 300000), 14);  // p = 50: f(13) = 46, f(14) = 51
  EXPECT_EQ(ScrollThumbRow(299983, 17, 300000), 21);
  EXPECT_EQ(ScrollTopForRow(14, 1700), 800);
  EXPECT_EQ(ScrollTopForRow(7, 1700), 0);
  EXPECT_EQ(ScrollTopForRow(21, 300000), 264705);
}

TEST(StatusLineTest, ColumnsMapToItems) {
  EXPECT_EQ(StatusItemAt(1), StatusCommand::Exit);
  EXPECT_EQ(StatusItemAt(8), StatusCommand::Exit);
  EXPECT_EQ(StatusItemAt(9), StatusCommand::Help);
  EXPECT_EQ(StatusItemAt(26), StatusCommand::Drive);
  EXPECT_EQ(StatusItemAt(43), StatusCommand::PieBranch);
  EXPECT_EQ(StatusItemAt(63), StatusCommand::Drill);
  EXPECT_EQ(StatusItemAt(72), StatusCommand::ChangeDir);
  EXPECT_EQ(StatusItemAt(80), StatusCommand::Print);
  EXPECT_EQ(std::string(kStatusLineText).size(), 79u);
}

TEST(SearchKeyTest, SkipsThePrefixAndIgnoresCase) {
  EXPECT_EQ(SearchKey("\xB3 \xC3\xC4" "DOS", 2), "DO");
  EXPECT_EQ(SearchKey("\xC0\xC4" "docs", 3), "DOC");
  EXPECT_EQ(SearchKey("\xC0\xC4" ".config", 1), "C");
  EXPECT_EQ(SearchKey("\\ (ROOT)", 4), "ROOT");
  EXPECT_EQ(SearchKey("\xC3\xC4" "__", 1), " ");
  EXPECT_EQ(SearchKey("\xC3\xC4" "ab", 5), "AB");
}

// Records named for their numbers: 0 root, then 1 "A000001" ... with a few chosen names.
VectorRecords NumberedTree(int64_t count) {
  VectorRecords v;
  v.Items.push_back(MakeRecord("\\ (ROOT)", "C:\\", 0, std::string(12, ' '), 0x20, 0, count));
  for (int64_t i = 1; i < count; ++i) {
    std::string n = std::to_string(i);
    v.Items.push_back(MakeRecord("\xC3\xC4" "n" + n, "C:\\n" + n, 0, std::string(12, ' '), 0x10, 0, 1));
  }
  return v;
}

TEST(FastTrackSearchTest, MovesWithinThePageAndBeyond) {
  VectorRecords v = NumberedTree(100);
  v.Items[4].Name = "\xC3\xC4" "bravo";
  v.Items[40].Name = "\xC3\xC4" "Beta";
  v.Items[2].Name = "\xC3\xC4" "Alpha";
  ViewState view;
  view.TopIndex = 0;
  view.CursorRow = 2;  // record 1
  EXPECT_TRUE(SeekDirectory(v, v.Items[1].Name, "B", view));
  EXPECT_EQ(view.TopIndex, 0);
  EXPECT_EQ(view.CursorRow, 5);  // three rows below: only the bar moves
  EXPECT_TRUE(SeekDirectory(v, v.Items[4].Name, "B", view));  // already on a B
  EXPECT_EQ(view.CursorRow, 5);
  EXPECT_TRUE(SeekDirectory(v, v.Items[4].Name, "BE", view));  // 36 records on: the last row
  EXPECT_EQ(view.TopIndex, 24);
  EXPECT_EQ(view.CursorRow, 17);
  EXPECT_TRUE(SeekDirectory(v, v.Items[40].Name, "AL", view));  // wraps to the top, out of view
  EXPECT_EQ(view.TopIndex, 2);
  EXPECT_EQ(view.CursorRow, 1);
  ViewState before = view;
  EXPECT_FALSE(SeekDirectory(v, v.Items[2].Name, "BX", view));
  EXPECT_EQ(view.TopIndex, before.TopIndex);
  EXPECT_EQ(view.CursorRow, before.CursorRow);
}

TEST(FastTrackSearchTest, WrapInsideTheViewMovesOnlyTheBar) {
  VectorRecords v = NumberedTree(30);
  v.Items[12].Name = "\xC3\xC4" "zed";
  ViewState view;
  view.TopIndex = 10;
  view.CursorRow = 8;  // record 17
  EXPECT_TRUE(SeekDirectory(v, v.Items[17].Name, "Z", view));
  EXPECT_EQ(view.TopIndex, 10);
  EXPECT_EQ(view.CursorRow, 3);
}

TEST(FastTrackSearchTest, ThreeHundredThousandDirectories) {
  VectorRecords v = NumberedTree(300000);
  v.Items[299990].Name = "\xC3\xC4" "needle";
  v.Items[70000].Name = "\xC3\xC4" "Nail";
  ViewState view;
  view.CursorRow = 1;
  EXPECT_TRUE(SeekDirectory(v, v.Items[0].Name, "NE", view));
  EXPECT_EQ(view.TopIndex, 299990 - 16);
  EXPECT_EQ(view.CursorRow, 17);
  EXPECT_EQ(view.Highlighted(), 299990);
  EXPECT_TRUE(SeekDirectory(v, v.Items[299990].Name, "NA", view));  // wraps from the end
  EXPECT_EQ(view.TopIndex, 70000);
  EXPECT_EQ(view.CursorRow, 1);
}

TEST(NavigationTest, KeysAndClamping) {
  struct Case {
    NavigationKey Key;
    int64_t Count, Top, Row;
    int64_t WantTop, WantRow;
  } cases[] = {
      {NavigationKey::Up, 100, 0, 1, 0, 1},        // row 1 at the top: nothing moves
      {NavigationKey::Up, 100, 5, 1, 4, 1},        // scrolls by one
      {NavigationKey::Down, 100, 83, 17, 83, 17},  // the last record: nothing moves
      {NavigationKey::Down, 100, 10, 17, 11, 17},
      {NavigationKey::Down, 5, 0, 5, 0, 5},        // short tree: stays on the last record
      {NavigationKey::End, 5, 0, 1, 0, 5},
      {NavigationKey::End, 100, 0, 1, 83, 17},
      {NavigationKey::Home, 100, 50, 9, 0, 1},
      {NavigationKey::PgDn, 5, 0, 3, 0, 3},        // fewer than 17: PgDn does nothing
      {NavigationKey::PgDn, 100, 80, 4, 83, 4},
      {NavigationKey::PgUp, 100, 10, 4, 0, 4},
      {NavigationKey::PgDn, 300000, 299980, 2, 299983, 2},
  };
  for (const Case& c : cases) {
    ViewState view;
    view.TopIndex = c.Top;
    view.CursorRow = c.Row;
    view.VisibleRows = VisibleRowsFor(c.Count);
    ApplyNavigation(c.Key, c.Count, view);
    ClampView(c.Count, view);
    EXPECT_EQ(view.TopIndex, c.WantTop) << static_cast<int>(c.Key) << " count " << c.Count;
    EXPECT_EQ(view.CursorRow, c.WantRow) << static_cast<int>(c.Key) << " count " << c.Count;
  }
}

TEST(PlaceOnDirectoryTest, FirstPageMiddleAndEnd) {
  VectorRecords v = NumberedTree(300000);
  struct Case {
    std::string Dir;
    int64_t Top, Row;
  } cases[] = {
      {"C:\\n5", 0, 6},            {"C:\\N5", 0, 6},  // DOS names compare without case
      {"C:\\n100", 95, 6},         {"C:\\n299990", 299983, 8},
      {"C:\\missing", 0, 1},       {"C:\\n150000", 149995, 6},
  };
  for (const Case& c : cases) {
    ViewState view;
    PlaceOnDirectory(v, c.Dir, view);
    EXPECT_EQ(view.TopIndex, c.Top) << c.Dir;
    EXPECT_EQ(view.CursorRow, c.Row) << c.Dir;
  }
}

}  // namespace
}  // namespace spw::test
