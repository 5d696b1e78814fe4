// The scrolling pick list: its screen, keys, letter jump and mouse.
#include <gtest/gtest.h>

#include "platform/console/pc_keys.h"
#include "tests/textui/box_fixture.h"
#include "textui/pick_list.h"

namespace spw::test {
namespace {

// The extension window's place and colours (scheme 1): text 15 on 4, bar 4 on 7.
PickListLayout ExtensionLayout(int rows = 10) {
  PickListLayout l;
  l.Title = " Ext.  Count    Size";
  l.Top = 9;
  l.Left = 55;
  l.Rows = rows;
  l.Width = 21;
  l.TextFg = 15;
  l.TextBg = 4;
  l.BarFg = 4;
  l.BarBg = 7;
  return l;
}

std::vector<std::string> Numbered(int count) {
  std::vector<std::string> lines;
  for (int i = 1; i <= count; ++i) lines.push_back(" L" + std::to_string(100 + i) + std::string(30, ' '));
  return lines;
}

struct Shot {
  std::string Rows[26];
  uint8_t Attrs[26][81];
};

// Runs the list on the keys, on a screen of yellow on blue, and keeps the screen it leaves
// (the list does not put back what was under it).
KeyCode RunList(BoxFixture& fx, const PickListLayout& layout, const std::vector<std::string>& lines,
                ListPosition& pos, Shot* shot = nullptr) {
  fx.Con.Screen().PaintAttributes(1, 1, 80 * 25, 14, 1);
  KeyReader keys;
  const KeyCode code = PickList(fx.Con, keys, layout, lines, pos);
  for (int r = 1; shot && r <= 25; ++r) {
    shot->Rows[r] = fx.Row(r);
    for (int c = 1; c <= 80; ++c) shot->Attrs[r][c] = fx.Attr(c, r);
  }
  return code;
}

void PushExtendedKey(BoxFixture& fx, uint8_t scan) { fx.Backend.PushKey(0, scan); }

constexpr uint8_t kF3 = 0x3D, kF4 = 0x3E, kF5 = 0x3F;

TEST(PickListTest, ShortListScreen) {
  BoxFixture fx;
  const std::vector<std::string> lines = {" .C     2      9,013" + std::string(8, ' '), " .COM   1 15,000,000",
                                          " .___   4     35,670"};
  ListPosition pos;
  Shot shot;
  fx.Backend.PushText("\x1b");
  EXPECT_EQ(RunList(fx, ExtensionLayout(), lines, pos, &shot), kKeyEsc);
  // Three rows only: frame from (54, 6) to (77, 12), the close box, the title padded to 22,
  // the separator, the rows with their marks and the scroll bar over the frame's right side.
  EXPECT_EQ(shot.Rows[6].substr(53, 24), "\xC9[\xFE]" + std::string(19, '\xCD') + "\xBB");
  EXPECT_EQ(shot.Rows[7].substr(53, 24), "\xBA Ext.  Count    Size  \xBA");
  EXPECT_EQ(shot.Rows[8].substr(53, 24), "\xBA " + std::string(20, '-') + " \xBA");
  EXPECT_EQ(shot.Rows[9].substr(53, 24), "\xBA .C     2      9,013  \x1E");
  EXPECT_EQ(shot.Rows[10].substr(53, 24), "\xBA .COM   1 15,000,000  \xFE");
  EXPECT_EQ(shot.Rows[11].substr(53, 24), "\xBA .___   4     35,670  \x1F");
  EXPECT_EQ(shot.Rows[12].substr(53, 24), "\xC8" + std::string(8, '\xCD') + "[OK]" + std::string(10, '\xCD') + "\xBC");
  EXPECT_EQ(shot.Attrs[6][55], 0x74);   // close box: background on text
  EXPECT_EQ(shot.Attrs[12][63], 0x74);  // [OK] likewise
  EXPECT_EQ(shot.Attrs[9][55], 0x74);   // the cursor row in the bar colours
  EXPECT_EQ(shot.Attrs[10][55], 0x4F);  // the others in the text colours
  EXPECT_EQ(shot.Attrs[10][77], 0x70);  // scroll bar 0 on 7
  // Drop shadow: two columns right of the frame from the title row down, one row below it.
  for (int row = 7; row <= 12; ++row) EXPECT_EQ(shot.Attrs[row][78], 0x07) << row;
  EXPECT_EQ(shot.Attrs[13][55], 0x07);
  EXPECT_EQ(shot.Attrs[13][79], 0x07);
  EXPECT_EQ(shot.Attrs[6][78], 0x1E);  // the row of the frame's top casts none
  EXPECT_EQ(shot.Attrs[13][54], 0x1E);
}

TEST(PickListTest, LongListMarksAndThumb) {
  BoxFixture fx;
  ListPosition pos;
  Shot shot;
  PushExtendedKey(fx, scan::kEnd);
  fx.Backend.PushText("\x1b");
  RunList(fx, ExtensionLayout(), Numbered(25), pos, &shot);
  EXPECT_EQ(pos.First, 16);
  EXPECT_EQ(pos.Cursor, 10);
  // At the end: more above, nothing below; the thumb on the row above the last.
  EXPECT_EQ(shot.Rows[9].substr(54, 23), " L116" + std::string(16, ' ') + "\x18\x1E");
  EXPECT_EQ(shot.Rows[18].substr(54, 23), " L125" + std::string(16, ' ') + " \x1F");
  EXPECT_EQ(shot.Rows[17][76], '\xFE');
  EXPECT_EQ(shot.Rows[19].substr(62, 4), "[OK]");
}

TEST(PickListTest, ThumbRowFormula) {
  struct Case {
    int First, Cursor, Count, Rows, Row;
  } cases[] = {
      {1, 1, 3, 3, 2},      {1, 1, 25, 10, 2},    {16, 10, 25, 10, 9}, {8, 1, 25, 10, 4},
      {1, 1, 400, 10, 2},   {391, 1, 400, 10, 9}, {391, 10, 400, 10, 9},
      {1, 1, 2, 2, 0},      {1, 1, 0, 0, 0},  // no middle rows, an empty list
  };
  for (const Case& c : cases)
    EXPECT_EQ(ThumbRow(ListPosition{c.First, c.Cursor}, c.Count, c.Rows), c.Row)
        << c.First << "," << c.Cursor << " of " << c.Count << " in " << c.Rows;
}

TEST(PickListTest, KeysMoveAndEnd) {
  const uint8_t up = scan::kUp, down = scan::kDown, pgUp = scan::kPgUp, pgDn = scan::kPgDn, home = scan::kHome,
                end = scan::kEnd;
  struct Case {
    const char* Name;
    std::vector<uint8_t> Scans;
    int First, Cursor;
  } cases[] = {
      {"Up on the first line", {up}, 1, 1},
      {"Down three", {down, down, down}, 1, 4},
      {"Down past the last row scrolls", {down, down, down, down, down, down, down, down, down, down, down, down}, 4, 10},
      {"PgDn", {pgDn}, 11, 1},
      {"PgDn near the end shows the last page", {pgDn, pgDn}, 16, 1},
      {"PgDn at the end", {pgDn, pgDn, pgDn}, 16, 1},
      {"End", {end}, 16, 10},
      {"Down on the last line", {end, down}, 16, 10},
      {"Up after End", {end, up}, 16, 9},
      {"PgUp keeps the row", {end, pgUp}, 6, 10},
      {"Home", {end, home}, 1, 1},
  };
  for (const Case& c : cases) {
    BoxFixture fx;
    for (uint8_t s : c.Scans) PushExtendedKey(fx, s);
    fx.Backend.PushText("\r");
    ListPosition pos;
    EXPECT_EQ(RunList(fx, ExtensionLayout(), Numbered(25), pos), kKeyEnter) << c.Name;
    EXPECT_EQ(pos.First, c.First) << c.Name;
    EXPECT_EQ(pos.Cursor, c.Cursor) << c.Name;
  }
  struct Ending {
    uint8_t Ch, Scan;
    KeyCode Code;
  } endings[] = {{0, scan::kDel, kKeyDel}, {0, kF3, kKeyF3}, {0, kF4, kKeyF4}, {0, kF5, kKeyF5},
                 {0x1B, 0x01, kKeyEsc}};
  for (const Ending& e : endings) {
    BoxFixture fx;
    fx.Backend.PushKey(e.Ch, e.Scan);
    ListPosition pos;
    EXPECT_EQ(RunList(fx, ExtensionLayout(), Numbered(3), pos), e.Code) << int(e.Scan);
  }
}

TEST(PickListTest, LetterJumpFindsTheNextAndWraps) {
  const std::vector<std::string> lines = {" apple", " banana", " .avi", " cherry", " 1x", " Apricot"};
  struct Case {
    std::string Keys;
    int Selected;
  } cases[] = {
      {"a", 3},    // the dot is skipped; lower case matches
      {"aa", 6},   // the next one
      {"aaa", 1},  // wraps to the top
      {"c", 4},
      {"z", 1},    // nothing matches: nothing moves
      {"1", 1},    // digits do not jump
  };
  for (const Case& c : cases) {
    BoxFixture fx;
    fx.Backend.PushText(c.Keys + "\r");
    ListPosition pos;
    RunList(fx, ExtensionLayout(3), lines, pos);
    EXPECT_EQ(pos.Selected(), c.Selected) << c.Keys;
    EXPECT_LE(pos.Cursor, 3) << c.Keys;
  }
}

TEST(PickListTest, MouseCases) {
  struct Case {
    const char* Name;
    int Left, Col, Row;
    bool Right;
    KeyCode Code;  // kKeyNone: the click does not end the list (an Esc key follows)
    int Cursor;
  } cases[] = {
      {"scroll bar down arrow", 55, 77, 18, false, kKeyNone, 2},
      {"scroll bar up arrow at the top", 55, 77, 9, false, kKeyNone, 1},
      {"row 23 left text", 55, 20, 23, false, kKeyF3, 1},
      {"row 23 middle, extension window", 55, 40, 23, false, kKeyF4, 1},
      {"row 23 middle, file window", 5, 40, 23, false, kKeyDel, 1},
      {"row 23 right text", 55, 60, 23, false, kKeyF5, 1},
      {"row 23 outside the texts", 55, 17, 23, false, kKeyNone, 1},
      {"[OK]", 55, 67, 19, false, kKeyEnter, 1},
      {"left of [OK]", 55, 62, 19, false, kKeyNone, 1},
      {"close box middle", 55, 56, 6, false, kKeyEsc, 1},
      {"close box edge", 55, 55, 6, false, kKeyNone, 1},
      {"a list row", 55, 60, 12, false, kKeyNone, 4},
      {"right button anywhere", 55, 3, 3, true, kKeyEsc, 1},
  };
  for (const Case& c : cases) {
    BoxFixture fx;
    PickListLayout layout = ExtensionLayout();
    layout.Left = c.Left;
    if (c.Right) {
      fx.Backend.PushMouse(c.Col, c.Row, 2);
      fx.Backend.PushMouse(c.Col, c.Row, 0);
    } else {
      fx.Backend.PushClick(c.Col, c.Row);
    }
    if (c.Code == kKeyNone) fx.Backend.PushText("\x1b");
    ListPosition pos;
    const KeyCode code = RunList(fx, layout, Numbered(25), pos);
    EXPECT_EQ(code, c.Code == kKeyNone ? kKeyEsc : c.Code) << c.Name;
    EXPECT_EQ(pos.Cursor, c.Cursor) << c.Name;
  }
}

TEST(PickListTest, TheWheelMovesAsUpAndDown) {
  BoxFixture fx;
  for (int i = 0; i < 3; ++i) fx.Backend.PushWheel(InputEvent::Kind::WheelDown, 60, 12);
  fx.Backend.PushWheel(InputEvent::Kind::WheelUp, 60, 12);
  fx.Backend.PushText("\x1b");
  ListPosition pos;
  RunList(fx, ExtensionLayout(), Numbered(25), pos);
  EXPECT_EQ(pos.Cursor, 3);
  int left = 0;
  fx.Con.Mouse().MouseWheel(left);
  EXPECT_EQ(left, 0);
}

TEST(PickListTest, EmptyListReturnsAtOnce) {
  BoxFixture fx;
  ListPosition pos;
  EXPECT_EQ(RunList(fx, ExtensionLayout(), {}, pos), kKeyNone);
  EXPECT_EQ(fx.Backend.Pending(), 0u);
}

}  // namespace
}  // namespace spw::test
