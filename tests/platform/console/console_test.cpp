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
  con.Screen().SetBackground(1);
  con.Screen().SetForeground(14);
  con.Screen().SetWindow(11, 3, 15, 4);  // 5 x 2
  con.Screen().ClearWindow();
  EXPECT_EQ(con.Screen().CursorCol(), 1);
  EXPECT_EQ(con.Screen().CursorRow(), 1);
  con.Screen().Write("abcdefg");  // wraps after 5
  EXPECT_EQ(con.Screen().RowText(3).substr(10, 5), "abcde");
  EXPECT_EQ(con.Screen().RowText(4).substr(10, 5), "fg   ");
  EXPECT_EQ(con.Screen().CursorCol(), 3);
  con.Screen().WriteLine("h");
  con.Screen().Write("ij");  // scrolled: the window's rows moved up, outside untouched
  EXPECT_EQ(con.Screen().RowText(3).substr(10, 5), "fgh  ");
  EXPECT_EQ(con.Screen().RowText(4).substr(10, 5), "ij   ");
  EXPECT_EQ(con.Screen().RowText(3).substr(9, 1), " ");
  EXPECT_EQ(con.Screen().CellAt(10, 3).Attr, 0x07);
  EXPECT_EQ(con.Screen().CellAt(12, 4).Attr, 0x1E);
  EXPECT_EQ(con.Screen().CellAt(15, 4).Attr, 0x1E);  // the new row is blank in the current colours
  con.Screen().GotoCell(6, 1);  // outside the window: ignored
  EXPECT_EQ(con.Screen().CursorCol(), 3);
  con.Screen().GotoCell(5, 1);
  con.Screen().Write("Z");  // the window's last column: on to the next line at once
  EXPECT_EQ(con.Screen().CursorCol(), 1);
  EXPECT_EQ(con.Screen().CursorRow(), 2);
  con.Screen().GotoCell(2, 2);
  con.Screen().ClearToLineEnd();
  EXPECT_EQ(con.Screen().RowText(4).substr(10, 5), "i    ");
  con.Screen().Write("\x01\r");  // control-range characters but CR, LF, BS, BEL are glyphs
  EXPECT_EQ(con.Screen().CellAt(12, 4).Ch, 0x01);
  EXPECT_EQ(con.Screen().CursorCol(), 1);
  con.Screen().Write("\a\a");
  EXPECT_EQ(backend.Bells(), 2);
  con.Screen().SetWindow(70, 20, 90, 30);  // clamped to the screen
  con.Screen().Write(std::string(11 * 6 + 3, 'x'));  // the 66th character scrolls at once
  EXPECT_EQ(con.Screen().CursorRow(), 6);
  EXPECT_EQ(con.Screen().CursorCol(), 4);
  EXPECT_EQ(con.Screen().RowText(24).substr(69), std::string(11, 'x'));
  EXPECT_EQ(con.Screen().RowText(25).substr(68), " xxx        ");
}

TEST_F(ConsoleFixture, WriteGlyphsShowsControlCodesInsteadOfActingOnThem) {
  con.Screen().GotoCell(1, 1);
  con.Screen().WriteGlyphs(std::string("a\a\b\n\rb", 6));
  EXPECT_EQ(con.Screen().RowText(1).substr(0, 6), std::string("a\a\b\n\rb", 6));
  EXPECT_EQ(con.Screen().CursorCol(), 7);
  EXPECT_EQ(con.Screen().CursorRow(), 1);
  EXPECT_EQ(backend.Bells(), 0);
}

TEST_F(ConsoleFixture, SaveAndRestoreRegionClampToTheScreen) {
  con.Screen().WriteAttrText(79, 1, "ABCD", 3, 15, 4);  // three characters, running on into row 2
  EXPECT_EQ(con.Screen().RowText(1).substr(78), "AB");
  EXPECT_EQ(con.Screen().RowText(2).substr(0, 2), "C ");
  EXPECT_EQ(con.Screen().CursorCol(), 1);
  SavedCells buf;
  con.Screen().SaveRegion(80, 0, 85, 2, buf);  // clamped to column 80 of rows 1-2
  ASSERT_EQ(buf, (SavedCells{Cell{'B', 0x4F}, Cell{' ', 0x07}}));
  con.Screen().SaveRegion(1, 1, 80, 25, buf);
  EXPECT_EQ(buf.size(), 2000u);
  con.Screen().SaveRegion(5, 5, 4, 5, buf);
  EXPECT_TRUE(buf.empty());
  con.Screen().RestoreRegion(-1, 10, 2, 10, SavedCells{Cell{'x', 0x1F}, Cell{'y', 0x2F}, Cell{'z', 0x3F}});
  EXPECT_EQ(con.Screen().RowText(10).substr(0, 3), "xy ");  // columns 1-2 only
  EXPECT_EQ(con.Screen().CellAt(2, 10).Attr, 0x2F);
  con.Screen().RestoreRegion(1, 11, 4, 11, SavedCells{Cell{'s', 0x70}});  // a short buffer
  EXPECT_EQ(con.Screen().RowText(11).substr(0, 2), "s ");
  // The pointer is drawn by the backend, never in the cells.
  int buttons = 0;
  con.Mouse().MouseReset(buttons);
  con.Mouse().PlacePointer(1, 10);
  con.Mouse().ShowPointer();
  con.Screen().SaveRegion(1, 10, 1, 10, buf);
  EXPECT_EQ(buf, (SavedCells{Cell{'x', 0x1F}}));
  con.Flush();
  EXPECT_TRUE(backend.LastFrame().PointerVisible);
  EXPECT_EQ(backend.Screen()[9 * 80].Attr, 0x1F);
}

TEST_F(ConsoleFixture, PaintAttributesWrapsIntoFollowingRowsAndStopsAtTheScreenEnd) {
  con.Screen().Write("keep");
  con.Screen().PaintAttributes(79, 1, 4, 0, 7);
  EXPECT_EQ(con.Screen().CellAt(79, 1).Attr, 0x70);
  EXPECT_EQ(con.Screen().CellAt(2, 2).Attr, 0x70);
  EXPECT_EQ(con.Screen().CellAt(3, 2).Attr, 0x07);
  con.Screen().PaintAttributes(78, 25, 100, 14, 1);
  EXPECT_EQ(con.Screen().CellAt(78, 25).Attr, 0x1E);
  EXPECT_EQ(con.Screen().CellAt(80, 25).Attr, 0x1E);
  EXPECT_EQ(con.Screen().CellAt(1, 1).Attr, 0x07);  // no wrap back to the top
  con.Screen().PaintAttributes(1, 1, 2, 15 + 128, 4);
  EXPECT_EQ(con.Screen().RowText(1).substr(0, 4), "keep");
  uint8_t ch = 0;
  int fore = 0, back = 0;
  con.Screen().GotoCell(1, 1);
  con.Screen().ReadCellAtCursor(ch, fore, back);
  EXPECT_EQ(ch, 'k');
  EXPECT_EQ(fore, 15);
  EXPECT_EQ(back, 12);  // the blink bit comes back as the background's high bit
}

TEST_F(ConsoleFixture, KeysExtendedKeysAndTheTypeAheadQueue) {
  backend.PushKey(0, 0x3B);  // F1
  backend.PushText("a");
  EXPECT_TRUE(con.Keys().KeyWaiting());
  EXPECT_EQ(con.Keys().ReadKeyChar(), 0);
  EXPECT_TRUE(con.Keys().KeyWaiting());  // the scan code is still to come
  EXPECT_EQ(con.Keys().ReadKeyChar(), 0x3B);
  uint8_t ch = 0, sc = 0;
  con.Keys().ReadKeyWithScan(ch, sc);
  EXPECT_EQ(ch, 'a');
  EXPECT_EQ(sc, 0x1E);
  EXPECT_FALSE(con.Keys().KeyWaiting());
  EXPECT_THROW(con.Keys().ReadKeyChar(), InputExhausted);

  EXPECT_EQ(con.Keys().StuffKeys("SPWTRK\r"), "");
  EXPECT_EQ(con.Keys().StuffKeys("C:\\UTIL\\LONGNAME\r"), "LONGNAME\r");  // 7 + 8 = 15 keys taken
  ASSERT_EQ(con.Keys().TypeAhead().size(), 15u);
  EXPECT_EQ(con.Keys().TypeAhead()[6], (std::pair<uint8_t, uint8_t>{0x0D, 0x1C}));
  EXPECT_EQ(con.Keys().TypeAhead()[0], (std::pair<uint8_t, uint8_t>{'S', 0x1F}));
  EXPECT_EQ(con.Keys().StuffKeys("x"), "x");
  EXPECT_TRUE(con.Keys().KeyWaiting());  // the program itself reads the queued keys first, as DOS did
}

TEST_F(ConsoleFixture, EveryWaitPresentsTheScreenFirst) {
  con.Screen().Write("hello");
  backend.PushText("k");
  con.Keys().ReadKeyChar();
  EXPECT_EQ(backend.Screen()[0].Ch, 'h');
  con.Screen().Write("!");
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
  con.Screen().SetCursorShape(CursorShape::Block);
  con.Screen().HideCursor();
  con.Screen().HideCursor();
  EXPECT_EQ(con.Screen().CursorShapeNow(), CursorShape::Hidden);
  con.Screen().ShowCursor();
  EXPECT_EQ(con.Screen().CursorShapeNow(), CursorShape::Block);
  con.SetTextMode(1);
  EXPECT_EQ(con.Screen().Columns(), 40);
  EXPECT_EQ(con.Screen().CursorShapeNow(), CursorShape::Underline);
  con.Flush();
  EXPECT_EQ(backend.LastFrame().Columns, 40);
  EXPECT_EQ(backend.Screen().size(), 1000u);
}

TEST_F(ConsoleFixture, MouseCountersResetOnQueryAndPointerNesting) {
  int buttons = 0;
  ASSERT_EQ(con.Mouse().MouseReset(buttons), 0);
  EXPECT_EQ(buttons, 2);
  backend.PushClick(11, 6);
  backend.PushMouse(20, 7, 2);  // right press
  ButtonEventStatus st;
  ASSERT_EQ(con.Mouse().ButtonEvents(ButtonEventKind::Presses, 0, st), 0);
  EXPECT_EQ(st.Count, 1);
  EXPECT_EQ(st.X, 80);
  EXPECT_EQ(st.Y, 40);
  con.Mouse().ButtonEvents(ButtonEventKind::Presses, 0, st);
  EXPECT_EQ(st.Count, 0);  // reset by the query
  EXPECT_EQ(st.X, 80);     // the last press's position stays
  con.Mouse().ButtonEvents(ButtonEventKind::Releases, 0, st);
  EXPECT_EQ(st.Count, 1);
  con.Mouse().ButtonEvents(ButtonEventKind::Presses, 1, st);
  EXPECT_EQ(st.Count, 1);
  EXPECT_EQ(st.Buttons, 2);
  EXPECT_NE(con.Mouse().ButtonEvents(ButtonEventKind::Presses, 3, st), 0);
  EXPECT_NE(con.Mouse().ButtonEvents(static_cast<ButtonEventKind>(2), 0, st), 0);
  MouseStatus ms;
  con.Mouse().MouseState(ms);
  EXPECT_EQ(ms.X, 152);
  EXPECT_EQ(ms.Y, 48);

  auto shown = [&] {
    con.Flush();
    return backend.LastFrame().PointerVisible;
  };
  EXPECT_FALSE(shown());  // hidden after the reset
  con.Mouse().ShowPointer();
  EXPECT_TRUE(shown());
  con.Mouse().ShowPointer();  // an extra show does nothing
  con.Mouse().HidePointer();
  con.Mouse().HidePointer();
  con.Mouse().ShowPointer();
  EXPECT_FALSE(shown());  // two hides need two shows
  con.Mouse().ShowPointer();
  EXPECT_TRUE(shown());

  con.SetTextMode(1);
  con.Mouse().PlacePointer(3, 2);
  con.Mouse().MouseState(ms);
  EXPECT_EQ(ms.X, 32);
  EXPECT_EQ(ms.Y, 8);
  backend.PushMouse(40, 25, 0);
  con.Mouse().MouseState(ms);
  EXPECT_EQ(ms.X, 39 * 16);
}

TEST_F(ConsoleFixture, WheelStepsAreCountedAndMoveThePointerWithoutAButtonEvent) {
  int buttons = 0;
  ASSERT_EQ(con.Mouse().MouseReset(buttons), 0);
  backend.PushMouse(4, 4, 1);  // left held
  backend.PushWheel(InputEvent::Kind::WheelDown, 11, 6);
  backend.PushWheel(InputEvent::Kind::WheelDown, 11, 6);
  backend.PushWheel(InputEvent::Kind::WheelUp, 12, 7);
  backend.PushKey('a', 0x1E);
  // Each step ends a poll of its own: the key typed after them is read after them.
  EXPECT_FALSE(con.Keys().KeyWaiting());  // the press
  EXPECT_FALSE(con.Keys().KeyWaiting());  // a step
  int steps = 0;
  ASSERT_EQ(con.Mouse().MouseWheel(steps), 0);
  EXPECT_EQ(steps, 2);  // the step the poll took and the one this call took
  ASSERT_EQ(con.Mouse().MouseWheel(steps), 0);
  EXPECT_EQ(steps, -1);
  ASSERT_EQ(con.Mouse().MouseWheel(steps), 0);
  EXPECT_EQ(steps, 0);
  EXPECT_TRUE(con.Keys().KeyWaiting());
  MouseStatus ms;
  con.Mouse().MouseState(ms);
  EXPECT_EQ(ms.X, 88);
  EXPECT_EQ(ms.Y, 48);
  EXPECT_EQ(ms.Buttons, 1);  // still held
  ButtonEventStatus st;
  con.Mouse().ButtonEvents(ButtonEventKind::Presses, 0, st);
  EXPECT_EQ(st.Count, 1);  // the one press; steps are no presses
  con.Mouse().ButtonEvents(ButtonEventKind::Releases, 0, st);
  EXPECT_EQ(st.Count, 0);
  backend.PushWheel(InputEvent::Kind::WheelUp, 1, 1);
  EXPECT_TRUE(con.WaitForInput(100));
  con.Mouse().MouseReset(buttons);
  ASSERT_EQ(con.Mouse().MouseWheel(steps), 0);
  EXPECT_EQ(steps, 0);  // a reset forgets the steps
}

TEST(ConsoleWithoutMouse, EveryMouseOperationFails) {
  HeadlessBackend backend(false);
  Console con(backend);
  int buttons = 7;
  EXPECT_NE(con.Mouse().MouseReset(buttons), 0);
  EXPECT_EQ(buttons, 0);
  MouseStatus ms;
  ButtonEventStatus st;
  EXPECT_NE(con.Mouse().MouseState(ms), 0);
  EXPECT_NE(con.Mouse().ButtonEvents(ButtonEventKind::Presses, 0, st), 0);
  EXPECT_NE(con.Mouse().ShowPointer(), 0);
  EXPECT_NE(con.Mouse().HidePointer(), 0);
  EXPECT_NE(con.Mouse().PlacePointer(1, 1), 0);
  int steps = 5;
  EXPECT_NE(con.Mouse().MouseWheel(steps), 0);
  EXPECT_EQ(steps, 0);
}

}  // namespace
}  // namespace spw
