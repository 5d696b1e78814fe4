#include "textui/screen_services.h"

#include <gtest/gtest.h>

#include "screen_fixture_support.h"
#include "textui/saved_text_screen.h"
#include "textui/screen_frame.h"

namespace spw {
namespace {

const ServiceColors kColor = ServiceColorsFor(false);
const ServiceColors kMono = ServiceColorsFor(true);

TEST(ServiceColors, ColourAndMonochromePairs) {
  EXPECT_EQ(kColor.NormalFg, 11);
  EXPECT_EQ(kColor.NormalBg, 1);
  EXPECT_EQ(kColor.HighFg, 1);
  EXPECT_EQ(kColor.HighBg, 7);
  EXPECT_EQ(kMono.NormalFg, 7);
  EXPECT_EQ(kMono.NormalBg, 0);
  EXPECT_EQ(kMono.HighFg, 0);
  EXPECT_EQ(kMono.HighBg, 7);
}

TEST(BottomLine, PadsAndCutsTo79AndLeavesColumn80) {
  for (const ServiceColors& colors : {kColor, kMono}) {
    for (size_t length : {size_t(0), size_t(5), size_t(100)}) {
      HeadlessScreen s;
      s.Con.Screen().WriteAttrText(80, 25, "#", 1, 4, 2);
      s.Con.Screen().SetWindow(10, 5, 30, 10);  // the bottom line does not depend on the window
      std::string text;
      for (size_t k = 0; k < length; ++k) text += static_cast<char>('A' + k % 26);
      BottomLine(s.Con.Screen(), colors, text);
      std::string expected = text.substr(0, 79);
      expected.resize(79, ' ');
      EXPECT_EQ(s.Text(1, 25, 79), expected);
      for (int col = 1; col <= 79; ++col) ASSERT_EQ(s.Attr(col, 25), AttrOf(colors.HighFg, colors.HighBg));
      EXPECT_EQ(s.Ch(80, 25), '#');
      EXPECT_EQ(s.Attr(80, 25), AttrOf(4, 2));
      EXPECT_EQ(s.Text(1, 24, 80), std::string(80, ' '));
      EXPECT_EQ(s.Con.Screen().Foreground(), colors.NormalFg);
      EXPECT_EQ(s.Con.Screen().Background(), colors.NormalBg);
    }
  }
}

TEST(Boxes, SingleBoxFramesAndLeavesTheInside) {
  HeadlessScreen s;
  for (int row = 1; row <= 25; ++row) s.Con.Screen().WriteAttrText(1, row, std::string(80, 'z'), 80, 7, 0);
  s.Con.Screen().SetForeground(11);
  s.Con.Screen().SetBackground(1);
  SingleBox(s.Con.Screen(), 4, 3, 77, 24);
  EXPECT_EQ(s.Text(4, 3, 74), "\xDA" + std::string(72, '\xC4') + "\xBF");
  EXPECT_EQ(s.Text(4, 24, 74), "\xC0" + std::string(72, '\xC4') + "\xD9");
  for (int row = 4; row <= 23; ++row) {
    EXPECT_EQ(s.Ch(4, row), 0xB3);
    EXPECT_EQ(s.Ch(77, row), 0xB3);
    EXPECT_EQ(s.Text(5, row, 72), std::string(72, 'z'));
    EXPECT_EQ(s.Attr(5, row), AttrOf(7, 0));
  }
  EXPECT_EQ(s.Attr(4, 3), AttrOf(11, 1));
  EXPECT_EQ(s.Attr(77, 24), AttrOf(11, 1));
  EXPECT_EQ(s.Text(1, 2, 80), std::string(80, 'z'));
  EXPECT_EQ(s.Text(1, 25, 80), std::string(80, 'z'));
  EXPECT_EQ(s.Text(1, 10, 3), "zzz");
  EXPECT_EQ(s.Text(78, 10, 3), "zzz");
}

TEST(Boxes, DoubleBoxThroughTheWindowAndOnTheWholeScreen) {
  HeadlessScreen s;
  s.Con.Screen().SetWindow(11, 6, 50, 20);
  DoubleBox(s.Con.Screen(), 2, 2, 10, 5);
  EXPECT_EQ(s.Text(12, 7, 9), "\xC9" + std::string(7, '\xCD') + "\xBB");
  EXPECT_EQ(s.Ch(12, 8), 0xBA);
  EXPECT_EQ(s.Ch(20, 9), 0xBA);
  EXPECT_EQ(s.Text(12, 10, 9), "\xC8" + std::string(7, '\xCD') + "\xBC");

  HeadlessScreen full;
  DoubleBox(full.Con.Screen(), 1, 1, 80, 25);  // the last cell must not scroll the screen
  EXPECT_EQ(full.Text(1, 1, 80), "\xC9" + std::string(78, '\xCD') + "\xBB");
  EXPECT_EQ(full.Text(1, 25, 80), "\xC8" + std::string(78, '\xCD') + "\xBC");
  EXPECT_EQ(full.Ch(1, 2), 0xBA);
  EXPECT_EQ(full.Ch(80, 24), 0xBA);
}

TEST(WriteHighlighted, WritesAtTheWindowPositionThenNormalColours) {
  for (const ServiceColors& colors : {kColor, kMono}) {
    HeadlessScreen s;
    s.Con.Screen().SetWindow(5, 4, 75, 23);
    WriteHighlighted(s.Con.Screen(), colors, 14, 20, "F3=Sort");
    EXPECT_EQ(s.Text(18, 23, 7), "F3=Sort");
    // Light grey stays the highlight background on both kinds of display.
    EXPECT_EQ(s.Attr(18, 23), AttrOf(colors.HighFg, 7));
    EXPECT_EQ(s.Con.Screen().Foreground(), colors.NormalFg);
    EXPECT_EQ(s.Con.Screen().Background(), colors.NormalBg);
  }
}

TEST(SavedTextScreen, RestoresEveryCellExactly) {
  HeadlessScreen s;
  for (int row = 1; row <= 25; ++row) {
    s.Con.Screen().WriteAttrText(1, row, std::string(80, static_cast<char>('0' + row % 10)), 80, row % 16, row % 8);
  }
  s.Con.Screen().WriteAttrUtf8(1, 3, "日本語 д", 80, 7, 0);  // wide and Cyrillic characters too
  SavedTextScreen saved;
  saved.Save(s.Con.Screen());
  ASSERT_EQ(saved.Cells().size(), static_cast<size_t>(kScreenBufferCells));
  EXPECT_EQ(saved.Cells()[0], (Cell{'1', AttrOf(1, 1)}));
  EXPECT_EQ(saved.Cells()[1999].Ch, U'5');
  const std::string third = s.Con.Screen().RowUtf8(3);
  std::vector<Cell> before;
  for (int row = 1; row <= 25; ++row)
    for (int col = 1; col <= 80; ++col) before.push_back(s.Con.Screen().CellAt(col, row));
  s.Con.Screen().SetBackground(4);
  s.Con.Screen().ClearWindow();
  saved.Restore(s.Con.Screen());
  size_t k = 0;
  for (int row = 1; row <= 25; ++row)
    for (int col = 1; col <= 80; ++col) ASSERT_EQ(s.Con.Screen().CellAt(col, row), before[k++]) << col << "," << row;
  EXPECT_EQ(s.Con.Screen().RowUtf8(3), third);
}

TEST(Beep, RingsOnceAndWaits) {
  HeadlessScreen s;
  Beep(s.Con, 100, 250);
  EXPECT_EQ(s.Backend.Bells(), 1);
  EXPECT_EQ(s.Backend.ElapsedMs(), 250);
  Beep(s.Con, 250, 250);
  EXPECT_EQ(s.Backend.Bells(), 2);
}

TEST(CursorShapes, BlockLineAndOff) {
  HeadlessScreen s;
  BlockCursor(s.Con.Screen());
  EXPECT_EQ(s.Con.Screen().CursorShapeNow(), CursorShape::Block);
  LineCursor(s.Con.Screen());
  EXPECT_EQ(s.Con.Screen().CursorShapeNow(), CursorShape::Underline);
  CursorOff(s.Con.Screen());
  EXPECT_EQ(s.Con.Screen().CursorShapeNow(), CursorShape::Hidden);
}

}  // namespace
}  // namespace spw
