#include <gtest/gtest.h>

#include "platform/tv/commands.h"
#include "platform/tv/desktop.h"
#include "platform/tv/status_line.h"
#include "platform/tv/tiling.h"
#include "platform/tv/window.h"
#include "tests/platform/tv/tv_fixture.h"

namespace spw::tv {
namespace {

// Windows on the desktop with the classic window keys on the status line.
struct WindowFixture : test::TvFixture {
  WindowFixture() {
    App.SetStatusLine(std::make_unique<StatusLine>(
        App.StatusLineBounds(),
        std::vector<StatusItem>{{"", kb::CtrlF(5), cm::kResize}, {"", kb::F(5), cm::kZoom}, {"", kb::F(6), cm::kNext},
                                {"", kb::ShiftF(6), cm::kPrev}, {"", kb::AltF(3), cm::kClose},
                                {"", kb::F(9), cm::kTile}, {"", kb::ShiftF(9), cm::kCascade}}));
  }
  Window* Open(const Rect& r, const std::string& title, int number) {
    auto w = std::make_unique<Window>(r, title, number);
    w->Options |= of::kTileable;
    return App.InsertWindow(std::move(w));
  }
};

TEST(Window, ActiveAndPassiveFrames) {
  WindowFixture f;
  f.Open(Rect(0, 0, 30, 10), "Back", 1);
  f.Open(Rect(40, 0, 70, 10), "Front", 2);
  f.Run();
  // Passive: single lines, no icons, the number kept.
  EXPECT_EQ(f.Cells(0, 1, 30), "\xDA" + std::string(11, '\xC4') + " Back " + std::string(5, '\xC4') + "1" + std::string(5, '\xC4') + "\xBF");
  EXPECT_EQ(f.Attr(0, 1), 0x17);
  EXPECT_EQ(f.Cells(0, 10, 30), "\xC0" + std::string(28, '\xC4') + "\xD9");
  // Active: double lines, the close and zoom icons, the resize corner.
  EXPECT_EQ(f.Cells(40, 1, 30), "\xC9\xCD[\xFE]" + std::string(6, '\xCD') + " Front " + std::string(5, '\xCD') + "2\xCD[\x18]\xCD\xBB");
  EXPECT_EQ(f.Attr(40, 1), 0x1F);
  EXPECT_EQ(f.Attr(43, 1), 0x1A) << "icon middle";
  EXPECT_EQ(f.Attr(42, 1), 0x1F) << "icon bracket";
  EXPECT_EQ(f.Cells(40, 10, 30), "\xC8" + std::string(27, '\xCD') + "\xC4\xD9");
  EXPECT_EQ(f.Attr(68, 10), 0x1A) << "resize corner";
  EXPECT_EQ(f.Attr(41, 5), 0x1F) << "the interior in the frame colour";
  EXPECT_EQ(f.Attr(70, 2), 0x08) << "shadow";
}

TEST(Window, MoveAndResizeWithTheKeyboard) {
  struct Case {
    const char* Name;
    std::vector<uint16_t> Keys;
    Rect Bounds;
  };
  const std::vector<Case> cases = {
      {"arrows move, Enter keeps", {kb::CtrlF(5), kb::kRight, kb::kRight, kb::kDown, kb::kEnter}, Rect(12, 6, 42, 16)},
      {"Esc puts it back", {kb::CtrlF(5), kb::kRight, kb::kDown, kb::kEsc}, Rect(10, 5, 40, 15)},
      {"Ctrl+Left moves eight columns", {kb::CtrlF(5), kb::kCtrlLeft, kb::kEnter}, Rect(2, 5, 32, 15)},
      {"Tab switches to resizing", {kb::CtrlF(5), kb::kTab, kb::kRight, kb::kDown, kb::kDown, kb::kEnter}, Rect(10, 5, 41, 17)},
      {"not smaller than the minimum", {kb::CtrlF(5), kb::kTab, kb::kLeft, kb::kLeft, kb::kLeft, kb::kLeft, kb::kLeft, kb::kLeft, kb::kLeft, kb::kLeft, kb::kLeft, kb::kLeft, kb::kLeft, kb::kLeft, kb::kLeft, kb::kLeft, kb::kLeft, kb::kEnter}, Rect(10, 5, 26, 15)},
      {"not above the desktop", {kb::CtrlF(5), kb::kPgUp, kb::kUp, kb::kEnter}, Rect(10, 0, 40, 10)},
      {"Home to the left edge", {kb::CtrlF(5), kb::kHome, kb::kEnter}, Rect(0, 5, 30, 15)},
      {"F5 zooms to the desktop", {kb::F(5)}, Rect(0, 0, 80, 23)},
      {"F5 twice comes back", {kb::F(5), kb::F(5)}, Rect(10, 5, 40, 15)},
  };
  for (const Case& c : cases) {
    WindowFixture f;
    Window* w = f.Open(Rect(10, 5, 40, 15), "W", 1);
    for (uint16_t k : c.Keys) f.Key(k);
    f.Run();
    EXPECT_EQ(w->GetBounds(), c.Bounds) << c.Name;
  }
}

TEST(Window, TheFrameFollowsTheMouse) {
  struct Case {
    const char* Name;
    std::function<void(test::TvFixture&)> Input;
    Rect Bounds;
  };
  // The window spans screen columns 10-39 and rows 6-15.
  const std::vector<Case> cases = {
      {"drag the title line", [](auto& f) { f.Press(20, 6); f.MoveHeld(25, 8); f.Release(26, 9); }, Rect(16, 8, 46, 18)},
      {"drag the resize corner", [](auto& f) { f.Press(39, 15); f.MoveHeld(44, 17); f.Release(44, 17); }, Rect(10, 5, 45, 17)},
      {"the zoom icon", [](auto& f) { f.Click(36, 6); }, Rect(0, 0, 80, 23)},
      {"a double click on the title line", [](auto& f) { f.Click(20, 6); f.Click(20, 6); }, Rect(0, 0, 80, 23)},
  };
  for (const Case& c : cases) {
    WindowFixture f;
    Window* w = f.Open(Rect(10, 5, 40, 15), "W", 1);
    if (std::string(c.Name).find("double") != std::string::npos) f.ClickGap = 0;
    c.Input(f);
    f.Run();
    EXPECT_EQ(w->GetBounds(), c.Bounds) << c.Name;
  }
}

TEST(Window, CloseIconAndCommand) {
  for (bool byMouse : {true, false}) {
    WindowFixture f;
    f.Open(Rect(10, 5, 40, 15), "W", 1);
    if (byMouse)
      f.Click(13, 6);
    else
      f.Key(kb::AltF(3));
    f.Run();
    EXPECT_EQ(f.App.Desk().Children().size(), 1u) << "only the background is left";
    EXPECT_EQ(f.Char(13, 6), 0xB0);
    EXPECT_FALSE(f.App.CommandEnabled(cm::kClose)) << "no window left to close";
  }
}

TEST(Window, ClosingTheFrontWindowActivatesTheNextInFront) {
  WindowFixture f;
  f.Open(Rect(0, 0, 20, 8), "1", 1);
  f.Open(Rect(5, 5, 25, 13), "2", 2);
  Window* w3 = f.Open(Rect(9, 9, 29, 17), "3", 3);
  f.Keys({kb::F(6), kb::AltF(3)});  // window 1 to the front (order 1, 3, 2), then closed
  f.Run();
  EXPECT_EQ(f.App.Desk().Current(), w3);
  EXPECT_TRUE(w3->GetState(sf::kActive));
}

TEST(Window, TileRects) {
  const Rect desk(0, 0, 80, 23);
  EXPECT_EQ(TileRects(desk, 1), (std::vector<Rect>{desk}));
  EXPECT_EQ(TileRects(desk, 2), (std::vector<Rect>{Rect(0, 0, 40, 23), Rect(40, 0, 80, 23)}));
  EXPECT_EQ(TileRects(desk, 4),
            (std::vector<Rect>{Rect(0, 0, 40, 11), Rect(0, 11, 40, 23), Rect(40, 0, 80, 11), Rect(40, 11, 80, 23)}));
  EXPECT_EQ(TileRects(desk, 5), (std::vector<Rect>{Rect(0, 0, 40, 11), Rect(0, 11, 40, 23), Rect(40, 0, 80, 7),
                                                   Rect(40, 7, 80, 15), Rect(40, 15, 80, 23)}))
      << "the last column takes the window left over";
  EXPECT_EQ(CascadeRects(desk, 3), (std::vector<Rect>{Rect(2, 2, 80, 23), Rect(1, 1, 80, 23), Rect(0, 0, 80, 23)}));
}

TEST(Window, TileCascadeNextPreviousAndNumbers) {
  WindowFixture f;
  Window* w1 = f.Open(Rect(0, 0, 20, 8), "1", 1);
  Window* w2 = f.Open(Rect(5, 5, 25, 13), "2", 2);
  Window* w3 = f.Open(Rect(9, 9, 29, 17), "3", 3);
  auto front = [&] { return f.App.Desk().Current(); };

  f.Key(kb::F(9));
  f.Run();
  EXPECT_EQ(w3->GetBounds(), Rect(0, 0, 26, 23)) << "the front window tiles first";
  EXPECT_EQ(w2->GetBounds(), Rect(26, 0, 53, 23));
  EXPECT_EQ(w1->GetBounds(), Rect(53, 0, 80, 23));

  f.Key(kb::ShiftF(9));
  f.Run();
  EXPECT_EQ(w3->GetBounds(), Rect(2, 2, 80, 23));
  EXPECT_EQ(w1->GetBounds(), Rect(0, 0, 80, 23));

  f.Key(kb::F(6));
  f.Run();
  EXPECT_EQ(front(), w1) << "next brings the back window to the front";
  EXPECT_EQ(f.App.Desk().Children().front(), w1);
  f.Key(kb::ShiftF(6));
  f.Run();
  EXPECT_EQ(front(), w3) << "previous sends the front window to the back";
  EXPECT_EQ(f.App.Desk().Children()[2], w1);
  f.Key(AltCode('2'));
  f.Run();
  EXPECT_EQ(front(), w2) << "Alt+2";
  f.Click(1, 1);  // a corner of window 1 that window 2 does not cover
  f.Run();
  EXPECT_EQ(front(), w1) << "a click selects and fronts";
}

}  // namespace
}  // namespace spw::tv
