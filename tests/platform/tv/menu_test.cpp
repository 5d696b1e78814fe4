#include <gtest/gtest.h>

#include "platform/tv/commands.h"
#include "platform/tv/desktop.h"
#include "platform/tv/menu_bar.h"
#include "platform/tv/status_line.h"
#include "tests/platform/tv/recorder.h"
#include "tests/platform/tv/tv_fixture.h"

namespace spw::tv {
namespace {

constexpr int kOpen = 100, kSave = 101, kHelp = 102;

// File (Open F3, Save disabled, a separator, Exit Alt-X) and Window (Tile, Cascade).
struct MenuFixture : test::TvFixture {
  MenuFixture() {
    App.SetMenuBar(std::make_unique<MenuBar>(
        App.MenuBarBounds(),
        std::vector<MenuItem>{SubMenu("~F~ile", {Item("~O~pen...", kOpen, kb::F(3), "F3"), Item("~S~ave", kSave),
                                                 Separator(), Item("E~x~it", cm::kQuit, 0, "Alt-X")}),
                              SubMenu("~W~indow", {Item("~T~ile", cm::kTile), Item("C~a~scade", cm::kCascade)})}));
    App.DisableCommands({kSave});
    Recorder = App.Add<test::CommandRecorder>();
  }
  test::CommandRecorder* Recorder;
};

TEST(MenuBar, AltLetterOpensTheBoxInTheClassicLook) {
  MenuFixture f;
  f.Key(AltCode('F'));
  f.Run();
  EXPECT_EQ(f.Cells(0, 0, 16), "  File  Window  ");
  EXPECT_EQ(f.Attr(1, 0), 0x20) << "the open title is drawn selected";
  EXPECT_EQ(f.Attr(2, 0), 0x24) << "its hot key in the selected hot colour";
  EXPECT_EQ(f.Attr(8, 0), 0x74) << "another title's hot key";
  EXPECT_EQ(f.Attr(9, 0), 0x70);
  EXPECT_EQ(f.Cells(1, 1, 17), " \xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF ");
  EXPECT_EQ(f.Cells(1, 2, 17), " \xB3 Open...  F3 \xB3 ");
  EXPECT_EQ(f.Cells(1, 4, 17), " \xC3\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xB4 ");
  EXPECT_EQ(f.Cells(1, 5, 17), " \xB3 Exit  Alt-X \xB3 ");
  EXPECT_EQ(f.Cells(1, 6, 17), " \xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xD9 ");
  EXPECT_EQ(f.Attr(3, 2), 0x20) << "the current item";
  EXPECT_EQ(f.Attr(4, 2), 0x24);
  EXPECT_EQ(f.Attr(14, 2), 0x20) << "the shortcut text shares the item's colour";
  EXPECT_EQ(f.Attr(4, 3), 0x78) << "a disabled item is grey";
  EXPECT_EQ(f.Attr(4, 5), 0x70);
  EXPECT_EQ(f.Attr(5, 5), 0x74);
  EXPECT_EQ(f.Attr(2, 5), 0x70) << "the frame";
  EXPECT_EQ(f.Attr(18, 2), 0x08) << "shadow right of the box";
  EXPECT_EQ(f.Attr(19, 6), 0x08);
  EXPECT_EQ(f.Attr(3, 7), 0x08) << "shadow under the box";
  EXPECT_EQ(f.Attr(2, 7), 0x71) << "the desktop left of the shadow";
  EXPECT_EQ(f.Char(18, 2), 0xB0) << "shadowed cells keep their character";
}

TEST(MenuBar, KeyboardChoices) {
  struct Case {
    const char* Name;
    std::vector<uint16_t> Keys;
    std::vector<int> Commands;
  };
  const uint16_t altF = AltCode('F'), altW = AltCode('W');
  const std::vector<Case> cases = {
      {"enter on the first item", {altF, kb::kEnter}, {kOpen}},
      {"down skips the separator", {altF, kb::kDown, kb::kDown, kb::kEnter}, {cm::kQuit}},
      {"up wraps to the last item", {altF, kb::kUp, kb::kEnter}, {cm::kQuit}},
      {"a disabled item gives nothing", {altF, kb::kDown, kb::kEnter, kb::kEsc, kb::kEsc}, {}},
      {"an item's hot key", {altF, 'x'}, {cm::kQuit}},
      {"a disabled item's hot key", {altF, 's', kb::kEsc, kb::kEsc}, {}},
      {"right opens the next box", {altF, kb::kRight, kb::kEnter}, {cm::kTile}},
      {"left wraps to the last title", {altF, kb::kLeft, kb::kDown, kb::kEnter}, {cm::kCascade}},
      {"F10 enters the bar without a box", {kb::F(10), kb::kRight, kb::kDown, kb::kDown, kb::kEnter}, {cm::kCascade}},
      {"Esc closes the box, the bar stays", {altF, kb::kEsc, kb::kDown, kb::kEnter}, {kOpen}},
      {"Esc twice leaves the menus", {altF, kb::kEsc, kb::kEsc, kb::kEnter}, {}},
      {"Alt+letter inside a box moves to that title", {altF, altW, kb::kEnter}, {cm::kTile}},
      {"a shortcut key without the menu", {kb::F(3)}, {kOpen}},
      {"a shortcut key inside the menu", {altF, kb::kRight, kb::F(3)}, {kOpen}},
  };
  for (const Case& c : cases) {
    MenuFixture f;
    for (uint16_t k : c.Keys) f.Key(k);
    f.Run();
    EXPECT_EQ(f.Recorder->Commands, c.Commands) << c.Name;
    EXPECT_EQ(f.Attr(1, 0), 0x70) << c.Name << ": the bar is left";
  }
}

TEST(MenuBar, MouseChoices) {
  struct Step {
    enum { Press, Move, Release } Kind;
    int X, Y;
  };
  struct Case {
    const char* Name;
    std::vector<Step> Steps;
    std::vector<int> Commands;
  };
  const std::vector<Case> cases = {
      {"click the title, then the item", {{Step::Press, 2, 0}, {Step::Release, 2, 0}, {Step::Press, 5, 5}, {Step::Release, 5, 5}}, {cm::kQuit}},
      {"press, drag down, release on the item", {{Step::Press, 2, 0}, {Step::Move, 4, 3}, {Step::Move, 4, 2}, {Step::Release, 4, 2}}, {kOpen}},
      {"drag along the bar, release on the next title, click its item",
       {{Step::Press, 2, 0}, {Step::Move, 9, 0}, {Step::Release, 9, 0}, {Step::Press, 10, 3}, {Step::Release, 10, 3}},
       {cm::kCascade}},
      {"release on a disabled item", {{Step::Press, 2, 0}, {Step::Move, 4, 3}, {Step::Release, 4, 3}, {Step::Press, 40, 12}, {Step::Release, 40, 12}}, {}},
      {"a click outside closes the menus", {{Step::Press, 2, 0}, {Step::Release, 2, 0}, {Step::Press, 40, 12}, {Step::Release, 40, 12}}, {}},
      {"release off every menu after a drag", {{Step::Press, 2, 0}, {Step::Move, 40, 12}, {Step::Release, 40, 12}}, {}},
  };
  for (const Case& c : cases) {
    MenuFixture f;
    for (const Step& s : c.Steps) {
      if (s.Kind == Step::Release)
        f.Release(s.X, s.Y);
      else
        f.MoveHeld(s.X, s.Y);
    }
    f.Run();
    EXPECT_EQ(f.Recorder->Commands, c.Commands) << c.Name;
    EXPECT_EQ(f.Char(2, 2), 0xB0) << c.Name << ": no box left open\n" << f.Screen();
  }
}

// Counts the presses that reach it on the desktop.
struct PressCounter : View {
  PressCounter() : View(Rect(30, 8, 50, 16)) {}
  void HandleEvent(Event& e) override {
    if (e.What == ev::kMouseDown) ++Presses, ClearEvent(e);
  }
  int Presses = 0;
};

// The menus above with a status line " F1 Help  F10 Menu " and a view on the desktop.
struct MenuAndStatusFixture : MenuFixture {
  MenuAndStatusFixture() {
    App.SetStatusLine(std::make_unique<StatusLine>(
        App.StatusLineBounds(),
        std::vector<StatusItem>{{"~F1~ Help", kb::F(1), kHelp}, {"~F10~ Menu", kb::F(10), cm::kMenu}}));
    Counter = App.Desk().Insert(std::make_unique<PressCounter>());
  }
  PressCounter* Counter;
};

// While the menus are up, the status line's keys and clicks still give their commands (the
// menus close first), a press anywhere else closes them without reaching the view under it,
// and keys the menus do not know leave them as they are.
TEST(MenuBar, StatusLineAndOutsidePressesWhileTheMenusAreUp) {
  enum class After { Left, Entered, BoxOpen };
  struct Case {
    const char* Name;
    std::function<void(MenuAndStatusFixture&)> Input;
    std::vector<int> Commands;
    After State;
    int Presses;
  };
  const uint16_t altF = AltCode('F');
  const std::vector<Case> cases = {
      {"Esc in the box, then a status key", [&](auto& f) { f.Keys({altF, kb::kEsc, kb::F(1)}); }, {kHelp}, After::Left, 0},
      {"Esc in the box, then a status click",
       [&](auto& f) {
         f.Keys({altF, kb::kEsc});
         f.Click(2, 24);
       },
       {kHelp}, After::Left, 0},
      {"a title clicked open, Esc, then a status click",
       [&](auto& f) {
         f.Click(2, 0);
         f.Key(kb::kEsc);
         f.Click(2, 24);
       },
       {kHelp}, After::Left, 0},
      {"a status key with the box open", [&](auto& f) { f.Keys({altF, kb::F(1)}); }, {kHelp}, After::Left, 0},
      {"a status click with the box open",
       [&](auto& f) {
         f.Key(altF);
         f.Click(2, 24);
       },
       {kHelp}, After::Left, 0},
      {"F10, then a status key", [&](auto& f) { f.Keys({kb::F(10), kb::F(1)}); }, {kHelp}, After::Left, 0},
      {"the menu key in a box goes back to the bar", [&](auto& f) { f.Keys({altF, kb::F(10)}); }, {}, After::Entered, 0},
      {"the menu key on the entered bar keeps it", [&](auto& f) { f.Keys({kb::F(10), kb::F(10)}); }, {}, After::Entered, 0},
      {"a key the menus do not know", [&](auto& f) { f.Keys({altF, kb::kEsc, 'q', kb::F(12)}); }, {}, After::Entered, 0},
      {"a key the box does not know", [&](auto& f) { f.Keys({altF, 'q'}); }, {}, After::BoxOpen, 0},
      {"a desktop press after Esc closes the bar",
       [&](auto& f) {
         f.Keys({altF, kb::kEsc});
         f.Click(40, 12);
       },
       {}, After::Left, 0},
      {"a desktop press with the box open closes it",
       [&](auto& f) {
         f.Key(altF);
         f.Click(40, 12);
       },
       {}, After::Left, 0},
      {"without the menus the press reaches the view", [&](auto& f) { f.Click(40, 12); }, {}, After::Left, 1},
  };
  for (const Case& c : cases) {
    MenuAndStatusFixture f;
    c.Input(f);
    f.Run();
    EXPECT_EQ(f.Recorder->Commands, c.Commands) << c.Name;
    EXPECT_EQ(f.Counter->Presses, c.Presses) << c.Name;
    EXPECT_EQ(f.Cells(0, 0, 16), "  File  Window  ") << c.Name;
    const bool entered = c.State != After::Left;
    EXPECT_EQ(f.Attr(1, 0), entered ? 0x20 : 0x70) << c.Name << ": the File title\n" << f.Screen();
    EXPECT_EQ(f.Attr(2, 0), entered ? 0x24 : 0x74) << c.Name;
    EXPECT_EQ(f.Attr(7, 0), 0x70) << c.Name << ": the Window title";
    EXPECT_EQ(f.Char(2, 1), c.State == After::BoxOpen ? 0xDA : 0xB0) << c.Name << ": the File box\n" << f.Screen();
    EXPECT_EQ(f.Cells(0, 24, 19), " F1 Help  F10 Menu ") << c.Name;
    EXPECT_EQ(f.Attr(1, 24), 0x74) << c.Name << ": no status item left drawn pressed";
    EXPECT_EQ(f.Attr(3, 24), 0x70) << c.Name;
  }
}

}  // namespace
}  // namespace spw::tv
