// Fatal messages of the tree-map file on the disk map's screen: each kind on the user's
// screen put back, the way it is shown.
#include <gtest/gtest.h>

#include "browser/browser_state.h"
#include "browser/fatal_screen.h"
#include "tests/browser/browser_fixture.h"
#include "textui/screen_services.h"

namespace spw::test {
namespace {

class FatalScreenTest : public ::testing::Test {
 protected:
  // The user's screen before the program: "USER" on row 1 and "PROMPT" on row 23; then the
  // program's screen over it, with a small window active.
  void SetUp() override {
    fx.Con.Screen().WriteAttrText(1, 1, "USER", 4, 7, 0);
    fx.Con.Screen().WriteAttrText(1, 23, "PROMPT", 6, 7, 0);
    s.SavedDosScreen.Save(fx.Con.Screen());
    for (int row = 1; row <= 25; ++row) fx.Con.Screen().WriteAttrText(1, row, std::string(80, '#'), 80, 15, 1);
    fx.Con.Screen().SetWindow(4, 6, 77, 22);
  }

  void Show(FatalCause cause, const std::vector<std::string>& lines) {
    ShowFatalMessage(s, FatalMessage{cause, lines});
    fx.Con.Flush();
  }

  BrowserFixture fx;
  BrowserState s{*fx.Sys, fx.Commands};
};

TEST_F(FatalScreenTest, ARecordErrorSoundsTheToneAndShowsOnTheUsersScreen) {
  Show(FatalCause::RecordIo, {"fatal io error on read- err no 100 rec no 7"});
  EXPECT_EQ(fx.Backend.Bells(), 1);
  EXPECT_EQ(fx.Row(1).substr(0, 5), "USER ");
  EXPECT_EQ(fx.Row(23).substr(0, 7), "PROMPT ");
  EXPECT_EQ(fx.Row(24).substr(0, 45), "fatal io error on read- err no 100 rec no 7  ");
  EXPECT_EQ(fx.Row(25), std::string(80, ' '));
}

TEST_F(FatalScreenTest, AFailedOpenShowsOnACleanScreen) {
  Show(FatalCause::OpenFailed, {"Fatal io error number 5 on open of Tree File"});
  EXPECT_EQ(fx.Backend.Bells(), 0);
  EXPECT_EQ(fx.Row(1).substr(0, 47), "Fatal io error number 5 on open of Tree File   ");
  for (int row = 2; row <= 25; ++row) EXPECT_EQ(fx.Row(row), std::string(80, ' ')) << row;
}

TEST_F(FatalScreenTest, AFailedCreateScrollsTheUsersScreenUp) {
  const std::vector<std::string> lines = {"", "", "Fatal error", "", "a", "b", "", "c", "d", "and try again.", ""};
  Show(FatalCause::CreateFailed, lines);
  EXPECT_EQ(fx.Backend.Bells(), 0);
  // Written from row 24 on: each line from the second on starts on row 25 and scrolls.
  EXPECT_EQ(fx.Row(13).substr(0, 7), "PROMPT ");
  EXPECT_EQ(fx.Row(16).substr(0, 12), "Fatal error ");
  EXPECT_EQ(fx.Row(23).substr(0, 15), "and try again. ");
  EXPECT_EQ(fx.Row(25), std::string(80, ' '));
}

}  // namespace
}  // namespace spw::test
