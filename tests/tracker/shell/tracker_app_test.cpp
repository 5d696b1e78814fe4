#include "tracker/shell/tracker_app.h"

#include <gtest/gtest.h>

#include "platform/tv/commands.h"
#include "tests/tracker/shell/tracker_app_fixture.h"

namespace spw::test {
namespace {

namespace kb = tv::kb;
const uint16_t kAltX = tv::AltCode('X');
const std::vector<std::string> kCurrentSet = {"1 \\SPWK\\SPWX.SUM", "4 \\SPWK\\SPWX.DEL", "3 \\SPWK\\SPWX.CHG",
                                              "2 \\SPWK\\SPWX.ADD"};

TEST(TrackerAppTest, FirstStartOffersARunAndCancelIsNotAskedAgain) {
  TrackerAppFixture fx;
  EXPECT_EQ(fx.Run(), -1);
  EXPECT_TRUE(fx.Shows("Confirm")) << fx.Screen();
  EXPECT_TRUE(fx.Shows("This option will create a new")) << fx.Screen();
  fx.Key(kb::kEsc);
  EXPECT_EQ(fx.Run(), -1);
  EXPECT_FALSE(fx.Shows("Confirm")) << fx.Screen();
  EXPECT_TRUE(fx.Windows().empty());
  EXPECT_FALSE(fx.Exists("SPWK/SPWX.ADD"));
  fx.Key(kAltX);
  EXPECT_EQ(fx.Run(), tv::cm::kQuit);
}

TEST(TrackerAppTest, OkRunsAndOpensTheNewSetTiledAsWindowsOneToFour) {
  TrackerAppFixture fx;
  fx.Key(kb::kEnter);
  EXPECT_EQ(fx.Run(), -1);
  EXPECT_TRUE(fx.Exists("SPWK/SPWX.SUM"));
  // The set is tiled and the next-window command brought window 1 to the front.
  EXPECT_EQ(fx.Windows(), kCurrentSet) << fx.Screen();
  EXPECT_TRUE(fx.Shows("SPWK Track Summary a/o 03/04/26 10:20 ")) << fx.Screen();
}

}  // namespace
}  // namespace spw::test
