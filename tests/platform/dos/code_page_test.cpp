#include <gtest/gtest.h>

#include "platform/dos/code_page.h"

namespace spw {
namespace {

TEST(CodePage437, EveryCodeRoundTripsThroughItsGlyph) {
  for (int c = 1; c < 256; ++c) {
    uint8_t back = 0;
    ASSERT_TRUE(CodePage437Of(UnicodeOf437(static_cast<uint8_t>(c)), back)) << c;
    EXPECT_EQ(back, c) << c;
  }
  const std::string all = [] {
    std::string s;
    for (int c = 1; c < 256; ++c) s += static_cast<char>(c);
    return s;
  }();
  EXPECT_EQ(Text437FromUtf8(Utf8From437(all)), all);
}

TEST(CodePage437, ControlRangeShowsItsGlyphsAndNulIsBlank) {
  EXPECT_EQ(Utf8From437(std::string("\x00\x01\x02\x03\x0E\x10\x1A\x1B\x1F\x7F", 10)),
            " ☺☻♥♫►→←▼⌂");
  EXPECT_EQ(Utf8From437("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F"
                        "\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F"),
            "☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼");
}

TEST(CodePage437, UpperHalfLettersBoxesGreekAndMath) {
  const struct {
    uint8_t code;
    const char* utf8;
  } cases[] = {
      {0x80, "Ç"}, {0x9B, "¢"}, {0x9D, "¥"}, {0x9E, "₧"}, {0xA9, "⌐"}, {0xAF, "»"},
      {0xB0, "░"}, {0xB3, "│"}, {0xBA, "║"}, {0xC4, "─"}, {0xC9, "╔"}, {0xCD, "═"},
      {0xD9, "┘"}, {0xDA, "┌"}, {0xDB, "█"}, {0xE1, "ß"}, {0xE3, "π"}, {0xEA, "Ω"},
      {0xEE, "ε"}, {0xF0, "≡"}, {0xF9, "∙"}, {0xFA, "·"}, {0xFE, "■"}, {0xFF, "\u00A0"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Utf8From437(std::string(1, static_cast<char>(c.code))), c.utf8) << int(c.code);
}

TEST(CodePage437, UnmappableAndInvalidUtf8BecomeQuestionMarks) {
  EXPECT_EQ(Text437FromUtf8("a€b"), "a?b");
  EXPECT_EQ(Text437FromUtf8("日本"), "??");
  EXPECT_EQ(Text437FromUtf8("x\xFFy"), "x?y");
  EXPECT_EQ(Text437FromUtf8("\xC3"), "?");               // cut sequence
  EXPECT_EQ(Text437FromUtf8("\xC0\xAF"), "??");          // overlong "/"
  EXPECT_EQ(Text437FromUtf8("β"), "\xE1");               // alias of sharp s
  EXPECT_EQ(Text437FromUtf8("\x01\x1B"), "\x01\x1B");    // controls stay their codes
}

}  // namespace
}  // namespace spw
