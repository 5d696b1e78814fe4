#include "platform/console/console.h"

#include <gtest/gtest.h>

#include "platform/console/headless_backend.h"

namespace spw {
namespace {

struct ConsoleFixture : ::testing::Test {
  HeadlessBackend backend{true};
  Console con{backend};
};

TEST_F(ConsoleFixture, WindowWritesAreRelativeWrapAndScrollInsideTheWindow) {
  con.SetBackground(1);
  con.SetForeground(14);
  con.SetWindow(11, 3, 15, 4);  // 5 x 2
  con.ClearWindow();
  EXPECT_EQ(con.CursorCol(), 1);
  EXPECT_EQ(con.CursorRow(), 1);
  con.Write("abcdefg");  // wraps after 5
  EXPECT_EQ(con.RowText(3).substr(10, 5), "abcde");
  EXPECT_EQ(con.RowText(4).substr(10, 5), "fg   ");
  EXPECT_EQ(con.CursorCol(), 3);
  con.WriteLine("h");
  con.Write("ij");  // scrolled: the window's rows moved up, outside untouched
  EXPECT_EQ(con.RowText(3).substr(10, 5), "fgh  ");
  EXPECT_EQ(con.RowText(4).substr(10, 5), "ij   ");
  EXPECT_EQ(con.RowText(3).substr(9, 1), " ");
  EXPECT_EQ(con.CellAt(10, 3).Attr, 0x07);
  EXPECT_EQ(con.CellAt(12, 4).Attr, 0x1E);
  EXPECT_EQ(con.CellAt(15, 4).Attr, 0x1E);  // the new row is blank in the current colours
  con.GotoCell(6, 1);  // outside the window: ignored
  EXPECT_EQ(con.CursorCol(), 3);
  con.GotoCell(5, 1);
  con.Write("Z");  // the window's last column: on to the next line at once
  EXPECT_EQ(con.CursorCol(), 1);
  EXPECT_EQ(con.CursorRow(), 2);
  con.GotoCell(2, 2);
  con.ClearToLineEnd();
  EXPECT_EQ(con.RowText(4).substr(10, 5), "i    ");
  con.Write("\x01\r");  // control-range characters but CR, LF, BS, BEL are glyphs
  EXPECT_EQ(con.CellAt(12, 4).Ch, 0x01);
  EXPECT_EQ(con.CursorCol(), 1);
  con.Write("\a\a");
  EXPECT_EQ(backend.Bells(), 2);
  con.SetWindow(70, 20, 90, 30);  // clamped to the screen
  con.Write(std::string(11 * 6 + 3, 'x'));  // the 66th character scrolls at once
  EXPECT_EQ(con.CursorRow(), 6);
  EXPECT_EQ(con.CursorCol(), 4);
  EXPECT_EQ(con.RowText(24).substr(69), std::string(11, 'x'));
  EXPECT_EQ(con.RowText(25).substr(68), " xxx        ");
}

TEST_F(ConsoleFixture, WriteGlyphsShowsControlCodesInsteadOfActingOnThem) {
  con.GotoCell(1, 1);
  con.WriteGlyphs(std::string("a\a\b\n\rb", 6));
  EXPECT_EQ(con.RowText(1).substr(0, 6), std::string("a\a\b\n\rb", 6));
  EXPECT_EQ(con.CursorCol(), 7);
  EXPECT_EQ(con.CursorRow(), 1);
  EXPECT_EQ(backend.Bells(), 0);
}

TEST_F(ConsoleFixture, SaveAndRestoreRegionClampToTheScreen) {
  con.WriteAttrText(79, 1, "ABCD", 3, 15, 4);  // three characters, running on into row 2
  EXPECT_EQ(con.RowText(1).substr(78), "AB");
  EXPECT_EQ(con.RowText(2).substr(0, 2), "C ");
  EXPECT_EQ(con.CursorCol(), 1);
  std::vector<uint8_t> buf;
  con.SaveRegion(80, 0, 85, 2, buf);  // clamped to column 80 of rows 1-2
  ASSERT_EQ(buf, (std::vector<uint8_t>{'B', 0x4F, ' ', 0x07}));
  con.SaveRegion(1, 1, 80, 25, buf);
  EXPECT_EQ(buf.size(), 4000u);
  con.SaveRegion(5, 5, 4, 5, buf);
  EXPECT_TRUE(buf.empty());
  con.RestoreRegion(-1, 10, 2, 10, std::vector<uint8_t>{'x', 0x1F, 'y', 0x2F, 'z', 0x3F});
  EXPECT_EQ(con.RowText(10).substr(0, 3), "xy ");  // columns 1-2 only
  EXPECT_EQ(con.CellAt(2, 10).Attr, 0x2F);
  con.RestoreRegion(1, 11, 4, 11, std::vector<uint8_t>{'s', 0x70, 'h'});  // a short buffer
  EXPECT_EQ(con.RowText(11).substr(0, 2), "s ");
  // The pointer is drawn by the backend, never in the cells.
  int buttons = 0;
  con.MouseReset(buttons);
  con.PlacePointer(1, 10);
  con.ShowPointer();
  con.SaveRegion(1, 10, 1, 10, buf);
  EXPECT_EQ(buf, (std::vector<uint8_t>{'x', 0x1F}));
  con.Flush();
  EXPECT_TRUE(backend.LastFrame().PointerVisible);
  EXPECT_EQ(backend.Screen()[9 * 80].Attr, 0x1F);
}

TEST_F(ConsoleFixture, PaintAttributesWrapsIntoFollowingRowsAndStopsAtTheScreenEnd) {
  con.Write("keep");
  con.PaintAttributes(79, 1, 4, 0, 7);
  EXPECT_EQ(con.CellAt(79, 1).Attr, 0x70);
  EXPECT_EQ(con.CellAt(2, 2).Attr, 0x70);
  EXPECT_EQ(con.CellAt(3, 2).Attr, 0x07);
  con.PaintAttributes(78, 25, 100, 14, 1);
  EXPECT_EQ(con.CellAt(78, 25).Attr, 0x1E);
  EXPECT_EQ(con.CellAt(80, 25).Attr, 0x1E);
  EXPECT_EQ(con.CellAt(1, 1).Attr, 0x07);  // no wrap back to the top
  con.PaintAttributes(1, 1, 2, 15 + 128, 4);
  EXPECT_EQ(con.RowText(1).substr(0, 4), "keep");
  uint8_t ch = 0;
  int fore = 0, back = 0;
  con.GotoCell(1, 1);
  con.ReadCellAtCursor(ch, fore, back);
  EXPECT_EQ(ch, 'k');
  EXPECT_EQ(fore, 15);
  EXPECT_EQ(back, 12);  // the blink bit comes back as the background's high bit
}

TEST_F(ConsoleFixture, KeysExtendedKeysAndTheTypeAheadQueue) {
  backend.PushKey(0, 0x3B);  // F1
  backend.PushText("a");
  EXPECT_TRUE(con.KeyWaiting());
  EXPECT_EQ(con.ReadKeyChar(), 0);
  EXPECT_TRUE(con.KeyWaiting());  // the scan code is still to come
  EXPECT_EQ(con.ReadKeyChar(), 0x3B);
  uint8_t ch = 0, sc = 0;
  con.ReadKeyWithScan(ch, sc);
  EXPECT_EQ(ch, 'a');
  EXPECT_EQ(sc, 0x1E);
  EXPECT_FALSE(con.KeyWaiting());
  EXPECT_THROW(con.ReadKeyChar(), InputExhausted);

  EXPECT_EQ(con.StuffKeys("SPWTRK\r"), "");
  EXPECT_EQ(con.StuffKeys("C:\\UTIL\\LONGNAME\r"), "LONGNAME\r");  // 7 + 8 = 15 keys taken
  ASSERT_EQ(con.TypeAhead().size(), 15u);
  EXPECT_EQ(con.TypeAhead()[6], (std::pair<uint8_t, uint8_t>{0x0D, 0x1C}));
  EXPECT_EQ(con.TypeAhead()[0], (std::pair<uint8_t, uint8_t>{'S', 0x1F}));
  EXPECT_EQ(con.StuffKeys("x"), "x");
  EXPECT_TRUE(con.KeyWaiting());  // the program itself reads the queued keys first, as DOS did
}

TEST_F(ConsoleFixture, EveryWaitPresentsTheScreenFirst) {
  con.Write("hello");
  backend.PushText("k");
  con.ReadKeyChar();
  EXPECT_EQ(backend.Screen()[0].Ch, 'h');
  con.Write("!");
  con.Pause(250);
  EXPECT_EQ(backend.Screen()[5].Ch, '!');
  EXPECT_EQ(backend.ElapsedMs(), 250);
  InputEvent ev;
  EXPECT_FALSE(backend.NextEvent(ev, 30));  // no input: the time passes
  EXPECT_EQ(backend.ElapsedMs(), 280);
}

TEST_F(ConsoleFixture, ToneRingsOncePerBeepAndCursorShapesComeBack) {
  con.Tone(440);
  con.Tone(880);
  con.ToneOff();
  con.Tone(100);
  con.ToneOff();
  EXPECT_EQ(backend.Bells(), 2);
  con.SetCursorShape(CursorShape::Block);
  con.HideCursor();
  con.HideCursor();
  EXPECT_EQ(con.CursorShapeNow(), CursorShape::Hidden);
  con.ShowCursor();
  EXPECT_EQ(con.CursorShapeNow(), CursorShape::Block);
  con.SetTextMode(1);
  EXPECT_EQ(con.Columns(), 40);
  EXPECT_EQ(con.CursorShapeNow(), CursorShape::Underline);
  con.Flush();
  EXPECT_EQ(backend.LastFrame().Columns, 40);
  EXPECT_EQ(backend.Screen().size(), 1000u);
}

TEST_F(ConsoleFixture, MouseCountersResetOnQueryAndPointerNesting) {
  int buttons = 0;
  ASSERT_EQ(con.MouseReset(buttons), 0);
  EXPECT_EQ(buttons, 2);
  backend.PushClick(11, 6);
  backend.PushMouse(20, 7, 2);  // right press
  ButtonEventStatus st;
  ASSERT_EQ(con.ButtonEvents(ButtonEventKind::Presses, 0, st), 0);
  EXPECT_EQ(st.Count, 1);
  EXPECT_EQ(st.X, 80);
  EXPECT_EQ(st.Y, 40);
  con.ButtonEvents(ButtonEventKind::Presses, 0, st);
  EXPECT_EQ(st.Count, 0);  // reset by the query
  EXPECT_EQ(st.X, 80);     // the last press's position stays
  con.ButtonEvents(ButtonEventKind::Releases, 0, st);
  EXPECT_EQ(st.Count, 1);
  con.ButtonEvents(ButtonEventKind::Presses, 1, st);
  EXPECT_EQ(st.Count, 1);
  EXPECT_EQ(st.Buttons, 2);
  EXPECT_NE(con.ButtonEvents(ButtonEventKind::Presses, 3, st), 0);
  EXPECT_NE(con.ButtonEvents(static_cast<ButtonEventKind>(2), 0, st), 0);
  MouseStatus ms;
  con.MouseState(ms);
  EXPECT_EQ(ms.X, 152);
  EXPECT_EQ(ms.Y, 48);

  auto shown = [&] {
    con.Flush();
    return backend.LastFrame().PointerVisible;
  };
  EXPECT_FALSE(shown());  // hidden after the reset
  con.ShowPointer();
  EXPECT_TRUE(shown());
  con.ShowPointer();  // an extra show does nothing
  con.HidePointer();
  con.HidePointer();
  con.ShowPointer();
  EXPECT_FALSE(shown());  // two hides need two shows
  con.ShowPointer();
  EXPECT_TRUE(shown());

  con.SetTextMode(1);
  con.PlacePointer(3, 2);
  con.MouseState(ms);
  EXPECT_EQ(ms.X, 32);
  EXPECT_EQ(ms.Y, 8);
  backend.PushMouse(40, 25, 0);
  con.MouseState(ms);
  EXPECT_EQ(ms.X, 39 * 16);
}

TEST_F(ConsoleFixture, WheelStepsAreCountedAndMoveThePointerWithoutAButtonEvent) {
  int buttons = 0;
  ASSERT_EQ(con.MouseReset(buttons), 0);
  backend.PushMouse(4, 4, 1);  // left held
  backend.PushWheel(InputEvent::Kind::WheelDown, 11, 6);
  backend.PushWheel(InputEvent::Kind::WheelDown, 11, 6);
  backend.PushWheel(InputEvent::Kind::WheelUp, 12, 7);
  backend.PushKey('a', 0x1E);
  // Each step ends a poll of its own: the key typed after them is read after them.
  EXPECT_FALSE(con.KeyWaiting());  // the press
  EXPECT_FALSE(con.KeyWaiting());  // a step
  int steps = 0;
  ASSERT_EQ(con.MouseWheel(steps), 0);
  EXPECT_EQ(steps, 2);  // the step the poll took and the one this call took
  ASSERT_EQ(con.MouseWheel(steps), 0);
  EXPECT_EQ(steps, -1);
  ASSERT_EQ(con.MouseWheel(steps), 0);
  EXPECT_EQ(steps, 0);
  EXPECT_TRUE(con.KeyWaiting());
  MouseStatus ms;
  con.MouseState(ms);
  EXPECT_EQ(ms.X, 88);
  EXPECT_EQ(ms.Y, 48);
  EXPECT_EQ(ms.Buttons, 1);  // still held
  ButtonEventStatus st;
  con.ButtonEvents(ButtonEventKind::Presses, 0, st);
  EXPECT_EQ(st.Count, 1);  // the one press; steps are no presses
  con.ButtonEvents(ButtonEventKind::Releases, 0, st);
  EXPECT_EQ(st.Count, 0);
  backend.PushWheel(InputEvent::Kind::WheelUp, 1, 1);
  EXPECT_TRUE(con.WaitForInput(100));
  con.MouseReset(buttons);
  ASSERT_EQ(con.MouseWheel(steps), 0);
  EXPECT_EQ(steps, 0);  // a reset forgets the steps
}

TEST(ConsoleWithoutMouse, EveryMouseOperationFails) {
  HeadlessBackend backend(false);
  Console con(backend);
  int buttons = 7;
  EXPECT_NE(con.MouseReset(buttons), 0);
  EXPECT_EQ(buttons, 0);
  MouseStatus ms;
  ButtonEventStatus st;
  EXPECT_NE(con.MouseState(ms), 0);
  EXPECT_NE(con.ButtonEvents(ButtonEventKind::Presses, 0, st), 0);
  EXPECT_NE(con.ShowPointer(), 0);
  EXPECT_NE(con.HidePointer(), 0);
  EXPECT_NE(con.PlacePointer(1, 1), 0);
  int steps = 5;
  EXPECT_NE(con.MouseWheel(steps), 0);
  EXPECT_EQ(steps, 0);
}

}  // namespace
}  // namespace spw
