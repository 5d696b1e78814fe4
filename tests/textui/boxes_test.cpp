// The pop-up boxes and the on-screen keyboard with the keyboard and the mouse.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "tests/textui/box_fixture.h"
#include "textui/input_box.h"
#include "textui/on_screen_keyboard.h"
#include "textui/prompt_box.h"
#include "textui/screen_frame.h"
#include "textui/yes_no_box.h"

namespace spw::test {
namespace {

const BoxGeometry kBox{21, 5, 60, 12};
const BoxColors kColors{15, 7, 0, 2, 14};

TEST(YesNoBoxTest, KeysAnswer) {
  struct Case {
    std::string Keys;
    bool Yes;
  } cases[] = {{"\r", true}, {"y", true}, {"Y", true}, {"n", false}, {"\x1b", false}, {"q\r", true}};
  for (const Case& c : cases) {
    BoxFixture fx;
    fx.Backend.PushText(c.Keys);
    EXPECT_EQ(YesNoBox(fx.Con, "Regenerate Tree. Are you sure?", kBox, kColors), c.Yes) << c.Keys;
  }
}

TEST(YesNoBoxTest, LayoutAndScreenPutBack) {
  BoxFixture fx;
  const std::string before = fx.ScreenText();
  std::string row6, row8, row9;
  uint8_t y = 0, es = 0, shadow = 0;
  fx.Backend.OnWait = [&] {
    row6 = fx.Row(6);
    row8 = fx.Row(8);
    row9 = fx.Row(9);
    y = fx.Attr(31, 8);
    es = fx.Attr(32, 8);
    shadow = fx.Attr(35, 8);
  };
  fx.Backend.PushText("n");
  EXPECT_FALSE(YesNoBox(fx.Con, "Regenerate Tree. Are you sure?", kBox, kColors));
  // c = 19, d = 9: the question centred on window row 2, " Yes " at window column 10 and
  // " No " at 28 of window row 4, shadows on row 5.
  EXPECT_EQ(row6.substr(20, 40), "\xBA   Regenerate Tree. Are you sure?     \xBA");
  EXPECT_EQ(row8.substr(29, 23), " Yes \xDC" + std::string(12, ' ') + " No \xDC");
  EXPECT_EQ(row9.substr(30, 5), std::string(5, '\xDF'));
  EXPECT_EQ(row9.substr(48, 4), std::string(4, '\xDF'));
  EXPECT_EQ(y, 0x2E);       // Y: 14 on 2
  EXPECT_EQ(es, 0x20);      // es: 0 on 2
  EXPECT_EQ(shadow, 0x70);  // black on the box background
  EXPECT_EQ(fx.ScreenText(), before);
}

TEST(YesNoBoxTest, MouseReleasesOnTheButtons) {
  struct Case {
    int Col;
    bool Answers, Yes;
  } cases[] = {{31, true, true}, {34, true, true}, {30, false, false}, {48, true, false}, {51, true, false}};
  for (const Case& c : cases) {
    BoxFixture fx;
    fx.Backend.PushClick(c.Col, 8);
    if (!c.Answers) fx.Backend.PushText("y");  // the click did nothing; the key answers
    bool yes = YesNoBox(fx.Con, "Print Tree. Is Printer Online?", kBox, kColors);
    EXPECT_EQ(yes, c.Answers ? c.Yes : true) << c.Col;
  }
}

TEST(PromptBoxTest, LongFirstLineAndOk) {
  BoxFixture fx;
  std::string row6, row7, row10, row11;
  fx.Backend.OnWait = [&] {
    row6 = fx.Row(6);
    row7 = fx.Row(7);
    row10 = fx.Row(10);
    row11 = fx.Row(11);
  };
  fx.Backend.PushClick(38, 10);  // screen row top + 5, columns left + c - 3 to left + c - 1
  const BoxGeometry box{21, 5, 60, 13};
  PromptBox(fx.Con, "A first line that is long enough", "two", "three", box, kColors);
  EXPECT_EQ(fx.Backend.Pending(), 0u);
  // c = 19: the first line (32 characters, at least c) starts at window column 3; the
  // others are centred; " Ok " at window column 17 of row 6 with its shadow.
  EXPECT_EQ(row6.substr(20, 40), "\xBA A first line that is long enough     \xBA");
  EXPECT_EQ(row7.substr(20, 40), "\xBA                 two                  \xBA");
  EXPECT_EQ(row10.substr(36, 6), " Ok \xDC ");
  EXPECT_EQ(row11.substr(37, 4), std::string(4, '\xDF'));
  // Keys end it too.
  fx.Backend.PushText("o");
  PromptBox(fx.Con, "x", "y", "z", box, kColors);
  EXPECT_EQ(fx.Backend.Pending(), 0u);
}

InputBoxLayout LaunchSpec() {
  InputBoxLayout layout;
  layout.Line1 = " ";
  layout.Line2 = "Enter command line parameters (if any).";
  layout.Line3 = "(Esc to Cancel Program Launch)";
  layout.Box = BoxGeometry{18, 5, 65, 12};
  layout.Colors = BoxColors{15, 2, 3, 4, 14};
  return layout;
}

TEST(InputBoxTest, TypedTextEnterAndEsc) {
  BoxFixture fx;
  int buttons = 0;
  fx.Con.Mouse().MouseReset(buttons);
  fx.Con.Mouse().ShowPointer();
  KeyReader keys;
  const ServiceColors services = ServiceColorsFor(false);
  std::string text;
  fx.Backend.PushText("ab\r");
  EXPECT_EQ(InputBox(fx.Con, services, keys, LaunchSpec(), text), kKeyEnter);
  EXPECT_EQ(text, "AB");
  std::string kept = "old";
  fx.Backend.PushText("xy\x1b");
  EXPECT_EQ(InputBox(fx.Con, services, keys, LaunchSpec(), kept), kKeyEsc);
  EXPECT_EQ(kept, "old");
  // The box leaves the pointer shown as it found it, after the line editor too.
  fx.Con.Flush();
  EXPECT_TRUE(fx.Backend.LastFrame().PointerVisible);
}

TEST(InputBoxTest, FieldIsReversedWithoutBlinking) {
  BoxFixture fx;
  KeyReader keys;
  std::string text = "abc";
  uint8_t field = 0, fieldEnd = 0;
  fx.Backend.OnWait = [&] {
    field = fx.Attr(35, 9);  // c = 23, width 12: window column 18 of row 5
    fieldEnd = fx.Attr(46, 9);
  };
  fx.Backend.PushText("\r");
  InputBox(fx.Con, ServiceColorsFor(false), keys, LaunchSpec(), text);
  // The box background (2) on the box text colour (15), which as a background is light
  // grey: a white background would set the blink bit.
  EXPECT_EQ(field, 0x72);
  EXPECT_EQ(fieldEnd, 0x72);
}

TEST(InputBoxTest, ClickOnOkKeepsTheText) {
  BoxFixture fx;
  KeyReader keys;
  std::string text = "keep";
  // c = 23: Ok at window row 6, columns 21-24 -> screen row 10, columns 38 to 41.
  fx.Backend.PushClick(40, 10);
  EXPECT_EQ(InputBox(fx.Con, ServiceColorsFor(false), keys, LaunchSpec(), text), kKeyEnter);
  EXPECT_EQ(text, "keep");
}

TEST(InputBoxTest, ClickElsewhereOpensTheKeyboardAndEscCancels) {
  BoxFixture fx;
  KeyReader keys;
  std::string text = "keep";
  fx.Backend.PushClick(5, 20);     // outside the box: the on-screen keyboard
  fx.Backend.PushMouse(2, 2, 0);   // onto the ESC box (40-column cells)
  fx.Backend.PushClick(2, 2);
  EXPECT_EQ(InputBox(fx.Con, ServiceColorsFor(false), keys, LaunchSpec(), text), kKeyEsc);
  EXPECT_EQ(text, "");
  EXPECT_EQ(fx.Con.Screen().Columns(), 80);
}

TEST(OnScreenKeyboardTest, KeysSpaceDeleteEnter) {
  BoxFixture fx;
  fx.Con.SetTextMode(1);
  auto press = [&](int col, int row) {
    fx.Backend.PushMouse(col, row, 0);
    fx.Backend.PushClick(col, row);
  };
  press(3, 14);   // Q (cap)
  press(1, 10);   // 1 (its frame's corner)
  press(20, 24);  // the space bar
  press(38, 9);   // the delete key's frame: takes the blank back
  press(4, 11);   // between the 1 and the 2 boxes: nothing
  press(38, 24);  // Enter
  std::string text = OnScreenKeyboard(fx.Con, KeyboardColors{}, 17, 2);
  EXPECT_EQ(text, "Q1");
}

TEST(OnScreenKeyboardTest, LayoutAndColours) {
  BoxFixture fx;
  fx.Con.SetTextMode(1);
  fx.Con.Screen().SetForeground(3);  // what InputBox leaves selected: cyan on blue
  fx.Con.Screen().SetBackground(1);
  fx.Con.Screen().ClearWindow();
  std::vector<std::string> rows;
  uint8_t area = 0, cursor = 0, key = 0;
  std::set<uint8_t> qBox, escBox;  // attributes seen while the pointer moves
  fx.Backend.OnWait = [&] {
    if (rows.empty()) {  // as first drawn
      for (int r = 1; r <= 25; ++r) rows.push_back(fx.Row(r));
      area = fx.Attr(5, 1);
      cursor = fx.Attr(17, 2);
      key = fx.Attr(3, 14);
    }
    qBox.insert(fx.Attr(2, 13));
    escBox.insert(fx.Attr(4, 3));
  };
  // The keys typed in between are never read: they only make the program wait (a key comes
  // at a person's pace, a move at once), so that each position is seen.
  fx.Backend.PushText("x");
  fx.Backend.PushMouse(3, 14, 0);  // over Q
  fx.Backend.PushText("y");
  fx.Backend.PushMouse(2, 2, 0);   // over ESC
  fx.Backend.PushText("z");
  fx.Backend.PushClick(2, 2);
  EXPECT_EQ(OnScreenKeyboard(fx.Con, KeyboardColors{}, 17, 2), "");
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rows[0].substr(0, 4), "\xC4\xC4\xC4\xBF");
  EXPECT_EQ(rows[1].substr(0, 4), "ESC\xB3");
  EXPECT_EQ(rows[2].substr(0, 4), "\xC4\xC4\xC4\xD9");
  EXPECT_EQ(rows[1].substr(16, 1), "_");
  EXPECT_EQ(rows[4], std::string(40, '\xC4'));
  // Caps: row 8 from column 3 and the delete key at 39; row 11 from column 2; row 14 from
  // 3; row 17 from 4 with ";" at 39; row 20 from 2; each in a 3 x 3 frame.
  EXPECT_EQ(rows[7], " \xB3?\xB3 \xB3:\xB3 \xB3*\xB3 \xB3(\xB3 \xB3)\xB3 \xB3-\xB3 \xB3=\xB3 \xB3+\xB3 \xB3/\xB3 \xB3\x1B\xB3");
  EXPECT_EQ(rows[10].substr(0, 8), "\xB3" "1\xB3 \xB3" "2\xB3 ");
  EXPECT_EQ(rows[10].substr(36, 4), "\xB3" "0\xB3 ");
  EXPECT_EQ(rows[13].substr(0, 8), " \xB3Q\xB3 \xB3W\xB3");
  EXPECT_EQ(rows[13].substr(36, 4), " \xB3P\xB3");
  EXPECT_EQ(rows[16].substr(0, 6), "  \xB3" "A\xB3 ");
  EXPECT_EQ(rows[16].substr(30, 10), "\xB3K\xB3 \xB3L\xB3\xB3;\xB3");
  EXPECT_EQ(rows[19].substr(0, 8), "\xB3\\\xB3 \xB3Z\xB3 ");
  EXPECT_EQ(rows[19].substr(36, 4), "\xB3.\xB3 ");
  EXPECT_EQ(rows[22].substr(11, 19), "\xDA" + std::string(17, '\xC4') + "\xBF");
  EXPECT_EQ(rows[23].substr(15, 9), "SPACE BAR");
  EXPECT_EQ(rows[23].substr(35, 5), "\xB3\x11\xC4\xD9\xB3");
  EXPECT_EQ(area, 0x3B);    // the text area in its colour (11; as a background 3)
  EXPECT_EQ(cursor, 0xBB);  // blinking "_" in 11 + 128
  EXPECT_EQ(key, 0x13);     // keys first in the caller's colours
  // The key under the pointer in the screen colour on the highlight colour, then, the
  // pointer gone, in the text-area colour on the screen colour; the ESC box yellow on red.
  EXPECT_EQ(qBox, (std::set<uint8_t>{0x13, 0x31, 0x1B}));
  EXPECT_TRUE(escBox.count(0x4E));
}

TEST(OnScreenKeyboardTest, ItemsByCell) {
  EXPECT_EQ(KeyboardItemAt(2, 13).Char, 'Q');       // frame of Q (box 2-4, rows 13-15)
  EXPECT_EQ(KeyboardItemAt(39, 17).Char, ';');
  EXPECT_EQ(KeyboardItemAt(36, 17).Char, 'L');
  EXPECT_EQ(KeyboardItemAt(31, 24).Char, ' ');      // the space bar reacts to column 31
  EXPECT_EQ(KeyboardItemAt(32, 24).Type, KeyboardHit::Kind::None);
  EXPECT_EQ(KeyboardItemAt(4, 2).Type, KeyboardHit::Kind::Escape);
  EXPECT_EQ(KeyboardItemAt(39, 8).Type, KeyboardHit::Kind::Delete);
  EXPECT_EQ(KeyboardItemAt(20, 5).Type, KeyboardHit::Kind::None);  // the rule
  EXPECT_EQ(KeyboardItemAt(20, 2).Type, KeyboardHit::Kind::None);  // the text area
}

// Every wait of these boxes waits for the user (a timed wait for the next event) instead
// of polling in a tight loop: the headless clock moves only in such waits.
TEST(IdleWaitTest, EveryBoxWaitsForTheNextEvent) {
  struct Case {
    const char* Name;
    std::function<void(BoxFixture&)> Run;
  } cases[] = {
      {"yes/no", [](BoxFixture& fx) { YesNoBox(fx.Con, "Q?", kBox, kColors); }},
      {"prompt", [](BoxFixture& fx) { PromptBox(fx.Con, "a", "b", "c", kBox, kColors); }},
      {"input", [](BoxFixture& fx) {
         KeyReader keys;
         std::string text;
         InputBox(fx.Con, ServiceColorsFor(false), keys, LaunchSpec(), text);
       }},
      {"keyboard", [](BoxFixture& fx) {
         fx.Con.SetTextMode(1);
         fx.Backend.PushMouse(38, 24, 0);
         fx.Backend.PushClick(38, 24);
         OnScreenKeyboard(fx.Con, KeyboardColors{}, 17, 2);
       }},
  };
  for (const Case& c : cases) {
    BoxFixture fx;
    fx.Backend.PaceInput(10);  // more quiet polls than one pass of any loop makes
    fx.Backend.PushText("\r");
    c.Run(fx);
    EXPECT_GT(fx.Backend.ElapsedMs(), 0) << c.Name;
  }
}

}  // namespace
}  // namespace spw::test
