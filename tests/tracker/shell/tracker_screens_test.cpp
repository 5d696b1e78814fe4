#include <gtest/gtest.h>

#include "tests/tracker/shell/tracker_app_fixture.h"

namespace spw::test {
namespace {

namespace kb = tv::kb;

// Whole screens, text and colours, at the moments the layout matters.
TEST(TrackerScreensTest, FirstStartOffer) {
  TrackerAppFixture fx;
  fx.Run();
  fx.ExpectScreen("first_start");
}

TEST(TrackerScreensTest, NewSetTiledWithTheSummaryInFront) {
  TrackerAppFixture fx;
  fx.Key(kb::kEnter);
  fx.Run();
  fx.ExpectScreen("report_set");
}

TEST(TrackerScreensTest, AvailableSummariesAndHelp) {
  TrackerAppFixture fx;
  for (int run = 0; run < 3; ++run) fx.BatchRun();
  fx.Key(kb::F(4));
  fx.Run();
  fx.ExpectScreen("summaries");
  fx.Keys({kb::kEsc, kb::F(1)});
  fx.Run();
  fx.ExpectScreen("help");
}

}  // namespace
}  // namespace spw::test
