// The headless backend's paced input and the console's wait for the next input event.
#include "platform/console/headless_backend.h"

#include <gtest/gtest.h>

#include "platform/console/console.h"

namespace spw {
namespace {

TEST(HeadlessBackendTest, PacedKeysAndPressesWaitQuietPollsWhileReleasesFollowAtOnce) {
  HeadlessBackend backend(true);
  backend.PaceInput(2);
  int waits = 0;
  backend.OnWait = [&] { ++waits; };
  backend.PushKey('a', 0x1E);
  backend.PushClick(5, 6);
  InputEvent ev;
  auto polls = [&] {  // polls until an event comes; how many found nothing
    int empty = 0;
    while (!backend.NextEvent(ev, 0)) ++empty;
    return empty;
  };
  EXPECT_EQ(polls(), 2);
  EXPECT_EQ(ev.Char, 'a');
  EXPECT_EQ(polls(), 2);
  EXPECT_EQ(ev.Buttons, 1);  // the press, after a pause
  EXPECT_EQ(polls(), 0);
  EXPECT_EQ(ev.Buttons, 0);  // its release at once
  EXPECT_EQ(waits, 4);
  // A wait with a timeout counts as a quiet poll and takes the time; an endless wait
  // (a blocking read) is never held back.
  backend.PushText("b");
  EXPECT_FALSE(backend.NextEvent(ev, 30));
  EXPECT_EQ(backend.ElapsedMs(), 30);
  backend.PushText("c");
  ASSERT_TRUE(backend.NextEvent(ev, -1));
  EXPECT_EQ(ev.Char, 'b');
}

TEST(HeadlessBackendTest, PacedPollingLoopEndsWhenTheScriptIsUsedUp) {
  HeadlessBackend paced(true), plain(true);
  paced.PaceInput();
  InputEvent ev;
  EXPECT_THROW(
      {
        for (long i = 0; i <= HeadlessBackend::kIdlePollLimit; ++i) paced.NextEvent(ev, 0);
      },
      InputExhausted);
  for (long i = 0; i <= HeadlessBackend::kIdlePollLimit; ++i) EXPECT_FALSE(plain.NextEvent(ev, 0));
}

TEST(ConsoleWaitForInputTest, TakesTheNextKeyOrMouseReportOrTimesOut) {
  HeadlessBackend backend(true);
  Console con(backend);
  int buttons = 0;
  ASSERT_EQ(con.Mouse().MouseReset(buttons), 0);
  EXPECT_FALSE(con.WaitForInput(50));
  EXPECT_EQ(backend.ElapsedMs(), 50);
  backend.PushMouse(3, 4, 1);
  backend.PushText("k");
  EXPECT_TRUE(con.WaitForInput(50));  // the mouse report: one event per wait
  EXPECT_EQ(backend.Pending(), 1u);
  EXPECT_TRUE(con.WaitForInput(50));  // the key
  // A key taken in stays waiting and does not end the next wait, which waits for new input
  // (a loop that reads no keys would otherwise spin).
  EXPECT_FALSE(con.WaitForInput(50));
  EXPECT_EQ(backend.ElapsedMs(), 100);
  ButtonEventStatus st;
  con.Mouse().ButtonEvents(ButtonEventKind::Presses, 0, st);
  EXPECT_EQ(st.Count, 1);
  EXPECT_EQ(st.X, 16);
  EXPECT_TRUE(con.Keys().KeyWaiting());
  EXPECT_EQ(con.Keys().ReadKeyChar(), 'k');
}

}  // namespace
}  // namespace spw
