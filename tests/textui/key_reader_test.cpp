#include <gtest/gtest.h>

#include "screen_fixture_support.h"
#include "textui/key_code.h"

namespace spw {
namespace {

TEST(ReadKeyCode, ClassifiesUpperCasesAndKeepsLastChar) {
  HeadlessScreen s;
  KeyReader reader;
  reader.LastChar = 'Q';
  s.Backend.PushKey(1, 0x1E);     // Ctrl+A
  s.Backend.PushKey('-', 0x4A);   // keypad minus
  s.Backend.PushKey('a', 0x1E);
  s.Backend.PushKey(0, 0x3B);     // F1
  s.Backend.PushKey(' ', 0x39);
  s.Backend.PushKey(0, 0x74);     // Ctrl+Right

  KeyRead key = reader.ReadKeyCode(s.Con, 'X');
  EXPECT_EQ(key.Code, kKeyNone);
  EXPECT_EQ(reader.LastChar, 'Q');

  key = reader.ReadKeyCode(s.Con, 'X');
  EXPECT_EQ(key.Code, kKeyNumeric);
  EXPECT_EQ(reader.LastChar, '-');

  key = reader.ReadKeyCode(s.Con, 'X');
  EXPECT_EQ(key.Code, kKeyChar);
  EXPECT_EQ(key.Char, 'A');
  EXPECT_FALSE(key.Extended);
  EXPECT_EQ(reader.LastChar, 'A');

  key = reader.ReadKeyCode(s.Con, 'X');
  EXPECT_EQ(key.Code, kKeyF1);
  EXPECT_TRUE(key.Extended);
  EXPECT_EQ(key.Char, 0x3B);
  EXPECT_EQ(reader.LastChar, 'A');

  EXPECT_EQ(reader.ReadKeyCode(s.Con), kKeySpace);
  EXPECT_EQ(reader.LastChar, 'A');
  EXPECT_EQ(reader.ReadKeyCode(s.Con), kKeyCtrlRight);
}

TEST(ReadKeyCode, SetsTheCursorShapeFirst) {
  struct Case {
    char shape;
    CursorShape expected;
  } cases[] = {
      {'B', CursorShape::Block}, {'S', CursorShape::Underline}, {'O', CursorShape::Hidden},
      {'b', CursorShape::Hidden},  // anything else leaves the shape as it was
  };
  HeadlessScreen s;
  KeyReader reader;
  s.Con.Screen().SetCursorShape(CursorShape::Block);
  for (const Case& c : cases) {
    s.Backend.PushText("k");
    reader.ReadKeyCode(s.Con, c.shape);
    EXPECT_EQ(s.Con.Screen().CursorShapeNow(), c.expected) << c.shape;
    // The shape is in place while the key is awaited.
    EXPECT_EQ(s.Backend.LastFrame().Cursor, c.expected) << c.shape;
  }
  s.Con.Screen().SetCursorShape(CursorShape::Block);
  s.Backend.PushText("k");
  reader.ReadKeyCode(s.Con);
  EXPECT_EQ(s.Con.Screen().CursorShapeNow(), CursorShape::Hidden);
}

}  // namespace
}  // namespace spw
