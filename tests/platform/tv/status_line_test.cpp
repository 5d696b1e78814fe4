#include <gtest/gtest.h>

#include "platform/tv/commands.h"
#include "platform/tv/status_line.h"
#include "tests/platform/tv/recorder.h"
#include "tests/platform/tv/tv_fixture.h"

namespace spw::tv {
namespace {

constexpr int kReport = 100, kGone = 104, kHidden = 105;

// " F2 Report  F4 Gone  Alt-X Exit " with F4's command disabled and F5 a key-only entry.
struct StatusFixture : test::TvFixture {
  StatusFixture() {
    App.SetStatusLine(std::make_unique<StatusLine>(
        App.StatusLineBounds(), std::vector<StatusItem>{{"~F2~ Report", kb::F(2), kReport},
                                                        {"~F4~ Gone", kb::F(4), kGone},
                                                        {"", kb::F(5), kHidden},
                                                        {"~Alt-X~ Exit", AltCode('X'), cm::kQuit}}));
    App.DisableCommands({kGone});
    Recorder = App.Add<test::CommandRecorder>();
  }
  test::CommandRecorder* Recorder;
};

TEST(StatusLine, ItemsInTheirColours) {
  StatusFixture f;
  f.Run();
  EXPECT_EQ(f.Cells(0, 24, 33), " F2 Report  F4 Gone  Alt-X Exit  ");
  EXPECT_EQ(f.Attr(1, 24), 0x74) << "hot key";
  EXPECT_EQ(f.Attr(4, 24), 0x70);
  EXPECT_EQ(f.Attr(12, 24), 0x78) << "a disabled item is grey, its hot key too";
  EXPECT_EQ(f.Attr(16, 24), 0x78);
}

TEST(StatusLine, KeysAndClicksGiveEnabledCommands) {
  struct Case {
    const char* Name;
    std::function<void(test::TvFixture&)> Input;
    std::vector<int> Commands;
  };
  const std::vector<Case> cases = {
      {"item key", [](auto& f) { f.Key(kb::F(2)); }, {kReport}},
      {"key-only entry", [](auto& f) { f.Key(kb::F(5)); }, {kHidden}},
      {"disabled item key", [](auto& f) { f.Key(kb::F(4)); }, {}},
      {"click", [](auto& f) { f.Click(3, 24); }, {kReport}},
      {"click the disabled item", [](auto& f) { f.Click(14, 24); }, {}},
      {"click past the items", [](auto& f) { f.Click(50, 24); }, {}},
      {"press on one item, release on another", [](auto& f) { f.Press(3, 24); f.MoveHeld(23, 24); f.Release(23, 24); }, {cm::kQuit}},
      {"press on an item, release off the line", [](auto& f) { f.Press(3, 24); f.Release(3, 20); }, {}},
  };
  for (const Case& c : cases) {
    StatusFixture f;
    c.Input(f);
    f.Run();
    EXPECT_EQ(f.Recorder->Commands, c.Commands) << c.Name;
  }
}

TEST(StatusLine, HeldItemIsDrawnSelected) {
  StatusFixture f;
  f.Press(3, 24);
  bool sawHeld = false, released = false;
  int waits = 0;
  f.OnWait = [&] {
    if (released) return;
    sawHeld = f.Attr(3, 24) == 0x20;
    if (sawHeld || ++waits > 50) {
      f.Release(3, 24);
      released = true;
    }
  };
  f.Run();
  EXPECT_TRUE(sawHeld);
  EXPECT_EQ(f.Attr(3, 24), 0x70) << "released";
  EXPECT_EQ(f.Recorder->Commands, std::vector<int>{kReport});
}

}  // namespace
}  // namespace spw::tv
