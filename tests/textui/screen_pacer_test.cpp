#include "textui/screen_pacer.h"

#include <gtest/gtest.h>

#include "platform/console/console.h"
#include "platform/console/headless_backend.h"

namespace spw {
namespace {

// The pacer runs on the console's clock: on the headless console only its virtual time
// (waits, sleeps) makes the next flush due, however long the test takes.
TEST(ScreenPacer, FlushesAtMostEveryIntervalOfTheConsolesClock) {
  HeadlessBackend backend;
  Console con(backend);
  ScreenPacer pacer(con, std::chrono::milliseconds(40));
  EXPECT_TRUE(pacer.Due());  // nothing flushed yet
  pacer.Flush();
  const int presents = backend.Presents();
  EXPECT_FALSE(pacer.Due());
  backend.Sleep(39);
  EXPECT_FALSE(pacer.Due());
  backend.Sleep(1);
  EXPECT_TRUE(pacer.Due());
  con.Screen().Write("x");
  pacer.Flush();
  EXPECT_EQ(backend.Presents(), presents + 1);
  EXPECT_FALSE(pacer.Due());
}

}  // namespace
}  // namespace spw
