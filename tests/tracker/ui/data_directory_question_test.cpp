#include <gtest/gtest.h>

#include <functional>

#include "tests/tracker/engine/engine_fixture.h"
#include "tracker/ui/data_directory_question.h"

namespace spw::test {
namespace {

// A console with a mouse whose presented screens are kept.
struct MouseConsole {
  RecordingBackend Backend{true};
  Console Con{Backend};
};

const std::string kLowerHalf = "\xDC", kUpperHalves = std::string(8, '\xDF');

TEST(TextDataDirectoryQuestion, ConfirmDialogLayout) {
  EngineFixture f;
  TextDataDirectoryQuestion q(f.Con);
  f.Backend.PushText("\r");
  EXPECT_TRUE(q.Ask());
  const std::vector<std::string>& shown = f.Backend.Frames.back();
  const std::vector<Cell>& cells = f.Backend.FrameCells.back();
  const auto attr = [&](int col, int row) { return cells[(row - 1) * 80 + col - 1].Attr; };
  // Screen columns 21-60, rows 8-20.
  EXPECT_EQ(shown[7].substr(20, 40), "\xC9\xCD[\xFE]" + std::string(10, '\xCD') + " Confirm " + std::string(15, '\xCD') + "\xBB");
  EXPECT_EQ(shown[10].substr(20, 40), "\xBA I will now create a Directory named  \xBA");
  EXPECT_EQ(shown[12].substr(20, 40), "\xBA" + std::string(16, ' ') + "\\SPWK" + std::string(17, ' ') + "\xBA");
  // Buttons 10 by 2 at dialog (5, 10) and (28, 10): face, half-block shadows.
  EXPECT_EQ(shown[17].substr(20, 40),
            "\xBA    " + std::string(" ") + "   Ok   " + kLowerHalf + std::string(13, ' ') + " " + " Cancel " + kLowerHalf + " \xBA");
  EXPECT_EQ(shown[18].substr(20, 40), "\xBA    " + std::string("  ") + kUpperHalves + std::string(13, ' ') + "  " + kUpperHalves + " \xBA");
  EXPECT_EQ(shown[19].substr(20, 40), "\xC8" + std::string(38, '\xCD') + "\xBC");
  EXPECT_EQ(attr(27, 18), 0x2F);  // Ok focused
  EXPECT_EQ(attr(30, 18), 0x2E);  // its hot letter
  EXPECT_EQ(attr(50, 18), 0x20);  // Cancel
  EXPECT_EQ(attr(51, 18), 0x2E);
  EXPECT_EQ(attr(26, 18), 0x70);  // the button's shadow column in the dialog's colour
  EXPECT_EQ(attr(24, 8), 0x7A);   // close icon
  EXPECT_EQ(attr(30, 11), 0x70);  // static text
  EXPECT_EQ(attr(61, 9), 0x08);   // window shadow: right two columns, row below
  EXPECT_EQ(attr(62, 20), 0x08);
  EXPECT_EQ(attr(23, 21), 0x08);
  EXPECT_EQ(attr(22, 21), 0x07);
  EXPECT_EQ(f.Con.Screen().RowText(8), std::string(80, ' '));  // the screen is restored
}

TEST(TextDataDirectoryQuestion, KeysAndClicks) {
  struct Case {
    const char* What;
    std::function<void(HeadlessBackend&)> Input;
    bool Answer;
  };
  const std::vector<Case> cases = {
      {"Enter", [](HeadlessBackend& b) { b.PushText("\r"); }, true},
      {"O", [](HeadlessBackend& b) { b.PushText("o"); }, true},
      {"Alt+O", [](HeadlessBackend& b) { b.PushKey(0, 0x18); }, true},
      {"Esc", [](HeadlessBackend& b) { b.PushText("\x1b"); }, false},
      {"C", [](HeadlessBackend& b) { b.PushText("c"); }, false},
      {"Tab Enter", [](HeadlessBackend& b) { b.PushText("\t\r"); }, false},
      {"Tab Shift+Tab Space", [](HeadlessBackend& b) { b.PushText("\t"); b.PushKey(0, 0x0F); b.PushText(" "); }, true},
      {"click Ok", [](HeadlessBackend& b) { b.PushClick(30, 18); }, true},
      {"click Cancel", [](HeadlessBackend& b) { b.PushClick(53, 18); }, false},
      {"click close icon", [](HeadlessBackend& b) { b.PushClick(24, 8); }, false},
      // Pressed on Cancel but released off it: not pressed, yet focused, so Enter cancels.
      {"press Cancel, release outside, Enter",
       [](HeadlessBackend& b) {
         b.PushMouse(53, 18, 1);
         b.PushMouse(53, 14, 1);
         b.PushMouse(53, 14, 0);
         b.PushText("\r");
       },
       false},
      // A release on the shadow row does not press the button.
      {"click Ok's shadow row, O", [](HeadlessBackend& b) { b.PushClick(30, 19); b.PushText("o"); }, true},
      {"click Cancel's shadow row, Esc", [](HeadlessBackend& b) { b.PushClick(53, 19); b.PushText("\x1b"); }, false},
      {"click the text, Enter", [](HeadlessBackend& b) { b.PushClick(40, 11); b.PushText("\r"); }, true},
  };
  for (const Case& c : cases) {
    MouseConsole m;
    TextDataDirectoryQuestion q(m.Con);
    c.Input(m.Backend);
    EXPECT_EQ(q.Ask(), c.Answer) << c.What;
    EXPECT_EQ(m.Backend.Pending(), 0u) << c.What;
  }
}

TEST(TextDataDirectoryQuestion, ButtonLooksPressedWhileThePointerIsOnIt) {
  MouseConsole m;
  TextDataDirectoryQuestion q(m.Con);
  m.Backend.PushMouse(30, 18, 1);
  m.Backend.PushMouse(31, 18, 1);
  m.Backend.PushMouse(31, 18, 0);
  EXPECT_TRUE(q.Ask());
  bool sawPressed = false;
  for (const auto& frame : m.Backend.Frames) {
    // The face one column to the right, no shadow glyphs.
    if (frame[17].substr(25, 11) == "     Ok    " && frame[18].substr(25, 11) == std::string(11, ' ')) sawPressed = true;
  }
  EXPECT_TRUE(sawPressed);
}

TEST(TextDataDirectoryQuestion, RefusalMessage) {
  for (const char* keys : {"\r", "\x1b", "k", "click"}) {
    MouseConsole m;
    TextDataDirectoryQuestion q(m.Con);
    if (std::string(keys) == "click") {
      m.Backend.PushClick(40, 15);
    } else {
      m.Backend.PushText(keys);
    }
    q.Refused();
    EXPECT_EQ(m.Backend.Pending(), 0u) << keys;
    const std::vector<std::string>& shown = m.Backend.Frames.back();
    EXPECT_EQ(shown[8].substr(4, 72).find(" Information "), 29u);
    EXPECT_EQ(shown[10].substr(4, 72), "\xBA" + std::string(17, ' ') + "Cannot run without a Data Directory." +
                                           std::string(17, ' ') + "\xBA");
    EXPECT_EQ(shown[11].substr(4, 72),
              "\xBA  You must create a \"\\SPWK\" Directory to run this program. Try again. \xBA");
    // The last screen of a click shows the button pressed.
    EXPECT_EQ(shown[14].substr(35, 10), std::string(keys) == "click" ? "     OK   " : "    OK   " + kLowerHalf);
    EXPECT_EQ(m.Con.Screen().RowText(11), std::string(80, ' '));
  }
}

}  // namespace
}  // namespace spw::test
