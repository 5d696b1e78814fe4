#include <gtest/gtest.h>

#include <cstdio>

#include "platform/tv/button.h"
#include "platform/tv/commands.h"
#include "platform/tv/dialog.h"
#include "platform/tv/input_line.h"
#include "platform/tv/history.h"
#include "platform/tv/list_box.h"
#include "platform/tv/scroll_bar.h"
#include "tests/platform/tv/recorder.h"
#include "tests/platform/tv/tv_fixture.h"

namespace spw::tv {
namespace {

// A 30 x 12 dialog at (0, 0) of the desktop with a list box of twelve items in five rows
// at (2, 2) and its scroll bar at column 20. Screen row = dialog row + 1.
struct ListFixture : test::TvFixture {
  ListFixture() : D(Rect(0, 0, 30, 12), "List") {
    Bar = D.Add<ScrollBar>(Rect(20, 2, 21, 7));
    Box = D.Add<ListBox>(Rect(2, 2, 20, 7), 1, Bar);
    std::vector<std::string> items;
    for (int i = 1; i <= 12; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "Item %02d", i);
      items.push_back(name);
    }
    Box->NewList(items);
    Recorder = D.Add<test::CommandRecorder>();
  }
  std::string BarColumn() {
    std::string s;
    for (int y = 3; y < 8; ++y) s += static_cast<char>(Char(20, y));
    return s;
  }
  Dialog D;
  ScrollBar* Bar;
  ListBox* Box;
  test::CommandRecorder* Recorder;
};

TEST(ListBox, DrawsItemsAndItsScrollBar) {
  ListFixture f;
  f.RunView(f.D);
  EXPECT_EQ(f.Cells(2, 3, 18), " Item 01          ");
  EXPECT_EQ(f.Cells(2, 7, 18), " Item 05          ");
  EXPECT_EQ(f.Attr(3, 3), 0x2F) << "the focused item of the focused list";
  EXPECT_EQ(f.Attr(3, 4), 0x30) << "a normal item";
  EXPECT_EQ(f.BarColumn(), "\x1E\xFE\xB1\xB1\x1F");
  EXPECT_EQ(f.Attr(20, 4), 0x13);
}

TEST(ListBox, KeysAndMouseMoveTheFocus) {
  struct Case {
    const char* Name;
    std::function<void(test::TvFixture&)> Input;
    int Focused;
    std::string FirstRow;
    std::string Bar;
  };
  const std::vector<Case> cases = {
      {"down scrolls when it leaves the view", [](auto& f) { for (int i = 0; i < 6; ++i) f.Key(kb::kDown); }, 6, " Item 03", "\x1E\xB1\xFE\xB1\x1F"},
      {"Ctrl+PgDn to the last", [](auto& f) { f.Key(kb::kCtrlPgDn); }, 11, " Item 08", "\x1E\xB1\xB1\xFE\x1F"},
      {"PgDn a page", [](auto& f) { f.Key(kb::kPgDn); }, 5, " Item 02", "\x1E\xB1\xFE\xB1\x1F"},
      {"up stays at the first", [](auto& f) { f.Key(kb::kUp); }, 0, " Item 01", "\x1E\xFE\xB1\xB1\x1F"},
      {"a click on an item", [](auto& f) { f.Click(5, 5); }, 2, " Item 01", "\x1E\xFE\xB1\xB1\x1F"},
      {"the down arrow", [](auto& f) { f.Click(20, 7); }, 1, " Item 01", "\x1E\xFE\xB1\xB1\x1F"},
      {"the page area", [](auto& f) { f.Click(20, 6); }, 4, " Item 01", "\x1E\xB1\xFE\xB1\x1F"},
      {"dragging the thumb to the end", [](auto& f) { f.Press(20, 4); f.MoveHeld(20, 6); f.Release(20, 6); }, 11, " Item 08", "\x1E\xB1\xB1\xFE\x1F"},
  };
  for (const Case& c : cases) {
    ListFixture f;
    c.Input(f);
    f.RunView(f.D);
    EXPECT_EQ(f.Box->Focused, c.Focused) << c.Name;
    EXPECT_EQ(f.Cells(2, 3, 8), c.FirstRow) << c.Name;
    EXPECT_EQ(f.BarColumn(), c.Bar) << c.Name;
  }
}

TEST(ListBox, DoubleClickAndSpaceSelect) {
  for (bool byMouse : {true, false}) {
    ListFixture f;
    f.ClickGap = 0;
    if (byMouse) {
      f.Click(5, 4);
      f.Click(5, 4);
    } else {
      f.Keys({kb::kDown, kb::kSpace});
    }
    f.RunView(f.D);
    EXPECT_EQ(f.Box->Selection(), 1);
    EXPECT_EQ(std::count(f.Recorder->Broadcasts.begin(), f.Recorder->Broadcasts.end(), cm::kListItemSelected), 1);
  }
}

TEST(History, KeepsEntriesAndFillsTheLine) {
  test::TvFixture f;
  f.App.Histories().Add(7, "first");
  f.App.Histories().Add(7, "second");
  f.App.Histories().Add(7, "first");  // again: moves to the end, once
  EXPECT_EQ(f.App.Histories().Entries(7), (std::vector<std::string>{"second", "first"}));
  f.App.Histories().Add(7, "");
  EXPECT_EQ(f.App.Histories().Entries(7).size(), 2u) << "empty text is not kept";

  Dialog d(Rect(0, 0, 40, 10), "H");
  InputLine* line = d.Add<InputLine>(Rect(2, 2, 30, 3), 40);
  d.Add<History>(Rect(30, 2, 33, 3), line, 7);
  d.Add<Button>(Rect(2, 6, 12, 8), "O~K~", cm::kOK, bf::kDefault);
  d.SelectNext(TabOrder::Forward);
  line->SetData("typed");
  // Down opens the list, newest first: the typed text, "first", "second", with the previous
  // entry focused; Down and Enter take "second"; Enter again presses OK.
  f.Keys({kb::kDown, kb::kDown, kb::kEnter, kb::kEnter});
  EXPECT_EQ(f.RunView(d), cm::kOK);
  EXPECT_EQ(line->Data, "second");
  EXPECT_EQ(f.App.Histories().Entries(7), (std::vector<std::string>{"first", "typed", "second"}))
      << "the text is recorded when the list opens and when a button ends the dialog";
}

TEST(History, IconAndPopupLook) {
  test::TvFixture f;
  Dialog d(Rect(0, 0, 40, 10), "H");
  InputLine* line = d.Add<InputLine>(Rect(2, 2, 30, 3), 40);
  d.Add<History>(Rect(30, 2, 33, 3), line, 3);
  f.App.Histories().Add(3, "older");
  f.App.Histories().Add(3, "newer");
  f.RunView(d);
  EXPECT_EQ(f.Cells(30, 3, 3), "\xDE\x19\xDD");
  EXPECT_EQ(f.Attr(30, 3), 0x72) << "the icon's sides";
  EXPECT_EQ(f.Attr(31, 3), 0x20) << "its arrow";
  f.Click(31, 3);
  f.RunView(d);
  // The pop-up covers the line: its frame a row above, the entries from the line's row.
  EXPECT_EQ(f.Char(1, 2), 0xC9);
  EXPECT_EQ(f.Attr(1, 2), 0x1F);
  EXPECT_EQ(f.Cells(2, 3, 7), " newer ");
  EXPECT_EQ(f.Cells(2, 4, 7), " older ");
  EXPECT_EQ(f.Attr(3, 3), 0x1F);
  EXPECT_EQ(f.Attr(3, 4), 0x2F) << "the second entry is focused (the first is normally the line's own text)";
}

}  // namespace
}  // namespace spw::tv
