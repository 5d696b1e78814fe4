#include <gtest/gtest.h>

#include "platform/tv/button.h"
#include "platform/tv/commands.h"
#include "platform/tv/dialog.h"
#include "platform/tv/input_line.h"
#include "platform/tv/label.h"
#include "platform/tv/message_box.h"
#include "tests/platform/tv/tv_fixture.h"

namespace spw::tv {
namespace {

// A 40 x 12 dialog at (20, 5) of the desktop: "~T~ext" labelling an input line, then
// O~K~ (the default) and ~C~ancel.
struct FindDialog {
  FindDialog() : D(Rect(20, 5, 60, 17), "Find") {
    Input = D.Add<InputLine>(Rect(9, 2, 35, 3), 30);
    D.Add<Label>(Rect(2, 2, 8, 3), "~T~ext", Input);
    Ok = D.Add<Button>(Rect(5, 8, 15, 10), "O~K~", cm::kOK, bf::kDefault);
    Cancel = D.Add<Button>(Rect(17, 8, 27, 10), "~C~ancel", cm::kCancel, bf::kNormal);
    D.SelectNext(TabOrder::Forward);  // the focus from the last control round to the first
  }
  Dialog D;
  InputLine* Input;
  Button* Ok;
  Button* Cancel;
};

// Screen cells of the dialog's point (x, y).
constexpr int X(int x) { return 20 + x; }
constexpr int Y(int y) { return 1 + 5 + y; }

TEST(Dialog, LooksAndFocus) {
  test::TvFixture f;
  FindDialog d;
  f.RunView(d.D);
  EXPECT_EQ(f.Cells(X(0), Y(0), 40), "\xC9\xCD[\xFE]" + std::string(12, '\xCD') + " Find " + std::string(16, '\xCD') + "\xBB");
  EXPECT_EQ(f.Attr(X(0), Y(0)), 0x7F) << "active dialog frame";
  EXPECT_EQ(f.Attr(X(3), Y(0)), 0x7A) << "close icon";
  EXPECT_EQ(f.Attr(X(4), Y(2)), 0x7F) << "the label is bright while its input line has the focus";
  EXPECT_EQ(f.Attr(X(3), Y(2)), 0x7E) << "the label's hot key";
  EXPECT_EQ(f.Attr(X(10), Y(2)), 0x1F) << "input line";
  // OK: the default button, face from column 1, title centred, shadow glyphs.
  EXPECT_EQ(f.Cells(X(5), Y(8), 10), "    OK   \xDC");
  EXPECT_EQ(f.Cells(X(5), Y(9), 10), "  \xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF");
  EXPECT_EQ(f.Attr(X(5), Y(8)), 0x70) << "the button's first column is in the shadow colour";
  EXPECT_EQ(f.Attr(X(6), Y(8)), 0x2B) << "default button";
  EXPECT_EQ(f.Attr(X(9), Y(8)), 0x2B);
  EXPECT_EQ(f.Attr(X(10), Y(8)), 0x2E) << "hot key";
  EXPECT_EQ(f.Attr(X(14), Y(8)), 0x70) << "shadow glyph";
  EXPECT_EQ(f.Attr(X(18), Y(8)), 0x20) << "a normal button";
  EXPECT_EQ(f.Attr(X(40), Y(1)), 0x08) << "the dialog's shadow";
}

TEST(Dialog, KeysAndClicksEndIt) {
  struct Case {
    const char* Name;
    std::function<void(test::TvFixture&)> Input;
    int Ended;
    std::string Text;
  };
  const std::vector<Case> cases = {
      {"Enter presses the default button", [](auto& f) { f.Key(kb::kEnter); }, cm::kOK, ""},
      {"Esc cancels", [](auto& f) { f.Key(kb::kEsc); }, cm::kCancel, ""},
      {"typing then Enter", [](auto& f) { f.Text("abc\r"); }, cm::kOK, "abc"},
      {"a letter goes to the input line, not the button", [](auto& f) { f.Text("c\r"); }, cm::kOK, "c"},
      {"Alt and a button's hot key presses it", [](auto& f) { f.Key(AltCode('C')); }, cm::kCancel, ""},
      {"Tab to OK, then Space", [](auto& f) { f.Keys({kb::kTab, kb::kSpace}); }, cm::kOK, ""},
      {"a focused button is the default one", [](auto& f) { f.Keys({kb::kTab, kb::kTab, kb::kEnter}); }, cm::kCancel, ""},
      {"Shift+Tab wraps backwards", [](auto& f) { f.Keys({kb::kShiftTab, kb::kEnter}); }, cm::kCancel, ""},
      {"a click on a button", [](auto& f) { f.Click(X(20), Y(8)); }, cm::kCancel, ""},
      {"a click on the close icon", [](auto& f) { f.Click(X(3), Y(0)); }, cm::kCancel, ""},
      {"a press dragged off the button does not press it", [](auto& f) { f.Press(X(20), Y(8)); f.Release(X(30), Y(4)); f.Key(AltCode('K')); }, cm::kOK, ""},
  };
  for (const Case& c : cases) {
    test::TvFixture f;
    FindDialog d;
    c.Input(f);
    EXPECT_EQ(f.RunView(d.D), c.Ended) << c.Name;
    EXPECT_EQ(d.Input->Data, c.Text) << c.Name;
  }
}

TEST(Dialog, TheLastControlInsertedHasTheFocusUntilMoved) {
  test::TvFixture f;
  Dialog d(Rect(20, 5, 60, 17), "Confirm");
  d.Add<Button>(Rect(5, 8, 15, 10), "~C~ancel", cm::kCancel, bf::kNormal);
  d.Add<Button>(Rect(17, 8, 27, 10), "~O~k", cm::kOK, bf::kDefault);
  f.Key(kb::kEnter);
  EXPECT_EQ(f.RunView(d), cm::kOK);
}

TEST(Dialog, FocusMovesTheDefaultAndTheLabelLight) {
  test::TvFixture f;
  FindDialog d;
  f.Keys({kb::kTab, kb::kTab});
  f.RunView(d.D);
  EXPECT_EQ(f.Attr(X(6), Y(8)), 0x20) << "OK gave up the default";
  EXPECT_EQ(f.Attr(X(18), Y(8)), 0x2F) << "the focused button";
  EXPECT_EQ(f.Attr(X(4), Y(2)), 0x70) << "the label is normal";
  EXPECT_EQ(f.Attr(X(10), Y(2)), 0x1F) << "the input line without the focus";
  f.Key(AltCode('T'));
  f.RunView(d.D);
  EXPECT_EQ(f.Attr(X(4), Y(2)), 0x7F) << "Alt and the label's hot key focuses its control";
  EXPECT_EQ(f.Attr(X(6), Y(8)), 0x2B) << "OK is the default again";
}

TEST(MessageBox, CentredWithItsButtons) {
  test::TvFixture f;
  try {
    MessageBox(f.App, "\x03" "Centred\nleft", mf::kInformation | mf::kOKCancel);
  } catch (const InputExhausted&) {
  }
  // 40 x 9 centred on the 80 x 23 desktop: (20, 7) of the desktop, row 8 of the screen.
  EXPECT_EQ(f.Cells(20, 8, 40).substr(13, 13), " Information ");
  EXPECT_EQ(f.Cells(20, 8, 40)[0], '\xC9');
  EXPECT_EQ(f.Cells(23, 10, 35), "              Centred              ");
  EXPECT_EQ(f.Cells(23, 11, 4), "left");
  EXPECT_EQ(f.Cells(29, 14, 10), "    OK   \xDC") << "buttons centred as a group: OK at column 9";
  EXPECT_EQ(f.Cells(41, 14, 10), "  Cancel \xDC");
  EXPECT_EQ(f.Attr(31, 14), 0x2F) << "the first button has the focus";
  EXPECT_EQ(f.Attr(43, 14), 0x20);
}

TEST(MessageBox, Answers) {
  struct Case {
    const char* Name;
    unsigned Flags;
    std::function<void(test::TvFixture&)> Input;
    int Answer;
  };
  const std::vector<Case> cases = {
      {"Enter on the focused OK", mf::kError | mf::kOKButton, [](auto& f) { f.Key(kb::kEnter); }, cm::kOK},
      {"Esc", mf::kConfirmation | mf::kOKCancel, [](auto& f) { f.Key(kb::kEsc); }, cm::kCancel},
      {"Tab then Enter", mf::kConfirmation | mf::kOKCancel, [](auto& f) { f.Keys({kb::kTab, kb::kEnter}); }, cm::kCancel},
      {"Alt+N", mf::kConfirmation | mf::kYesNoCancel, [](auto& f) { f.Key(AltCode('N')); }, cm::kNo},
      {"a click on Cancel", mf::kWarning | mf::kOKCancel, [](auto& f) { f.Click(45, 14); }, cm::kCancel},
  };
  for (const Case& c : cases) {
    test::TvFixture f;
    c.Input(f);
    EXPECT_EQ(MessageBox(f.App, "Sure?", c.Flags), c.Answer) << c.Name;
  }
}

}  // namespace
}  // namespace spw::tv
