#include "common/text_format.h"

#include <gtest/gtest.h>

namespace spw {
namespace {

TEST(ConvertText, FlagCases) {
  struct Case {
    const char* in;
    int flags;
    const char* out;
  } cases[] = {
      {" \t a b\t c \t", 1, "abc"},
      {" \t a b ", 2, "a b "},
      {" a b \t ", 4, " a b"},
      {"  x  ", 6, "x"},
      {"a  \t b   c", 8, "a b c"},
      {" a  b ", 8, " a b "},
      {"a 'b c' d", 16 | 1, "a'b c'd"},
      {"a \"b 'c\" d", 16 | 1, "a\"b 'c\"d"},   // a quote of the other kind stays inside
      {"a 'b  c'  d", 16 | 8, "a 'b  c' d"},     // protected blanks are copied and end a run
      {"'open  end", 16 | 8, "'open  end"},      // an unclosed quote protects to the end
      {"abc xyz", 32, "ABC XYZ"},
      {"say 'hi' now", 16 | 32, "SAY 'hi' NOW"},
      {"ABC \x80\x9A", 64, "abc \x87\x81"},
      {"\x84" "Ab\x8E", 32 | 64, "\x84" "ab\x84"},  // both bits: lower case wins
      {"a\rb\nc\x0B\x0C" "d\te\x01", 128, "abc" "d\te\x01"},
      {"'x\ry' \r", 16 | 128, "'x\ry' "},
      {" a  'b  c'  ", 1 | 2 | 4 | 8 | 16, "a'b  c'"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ConvertText(c.in, c.flags), c.out) << '"' << c.in << "\" " << c.flags;
  }
}

TEST(ConvertText, ControlRemovalDropsZeroBytes) {
  const std::string in("a\0b\x0A" "c\x1F", 6);
  EXPECT_EQ(ConvertText(in, 128), std::string("ab" "c\x1F"));
}

TEST(ConvertText, EmptyStaysEmptyForEveryFlagValue) {
  for (int flags = 0; flags < 256; ++flags) EXPECT_EQ(ConvertText("", flags), "") << flags;
}

TEST(CaseTable437, MapsTheListedLettersBothWays) {
  EXPECT_EQ(UpperText437("az\x81\x82\x83\x85\x87\x91\x94\x98\xA0\xA4{"), "AZ\x9A\x90" "AA\x80\x92\x99" "YA\xA5{");
  for (int c = 0; c < 256; ++c) {
    uint8_t ch = static_cast<uint8_t>(c);
    if ((c < 'a' || c > 'z') && c < 128) {
      EXPECT_EQ(UpperCase437(ch), ch) << c;
    }
  }
  EXPECT_EQ(LowerText437("AZ\x9A\x90\x8E\x8F\x80\x92\x99\xA5\x41"), "az\x81\x82\x84\x86\x87\x91\x94\xA4" "a");
  EXPECT_EQ(LowerCase437(0xE1), 0xE1);
  EXPECT_EQ(UpperCase437(0xE1), 0xE1);
}

TEST(DateText, ValidatesAndFormats) {
  struct Case {
    int y, m, d, style;
    const char* out;
  } cases[] = {
      {94, 2, 29, 0, ""},
      {96, 2, 29, 0, "02/29/96"},
      {94, 4, 31, 0, ""},
      {94, 3, 7, 5, ""},
      {94, 3, 7, -1, ""},
      {94, 0, 7, 0, ""},
      {94, 13, 7, 0, ""},
      {94, 3, 0, 0, ""},
      {94, 3, 7, 0, "03/07/94"},
      {94, 3, 7, 1, "07-03-94"},
      {94, 3, 7, 2, "03/07/1994"},
      {94, 3, 7, 3, "07 Mar 94"},
      {94, 3, 7, 4, "March 7, 1994"},
      {2026, 12, 31, 4, "December 31, 2026"},
      {2000, 2, 29, 3, "29 Feb 00"},
      {2007, 9, 30, 2, "09/30/2007"},
      {5, 1, 1, 2, "01/01/1905"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DateText(c.y, c.m, c.d, c.style), c.out) << c.y << "-" << c.m << "-" << c.d << " " << c.style;
  }
}

TEST(TimeOfDayText, TwelveHourClock) {
  EXPECT_EQ(TimeOfDayText(0, 5), " 0:05 AM");
  EXPECT_EQ(TimeOfDayText(11, 59), "11:59 AM");
  EXPECT_EQ(TimeOfDayText(12, 0), "12:00 PM");
  EXPECT_EQ(TimeOfDayText(13, 45), " 1:45 PM");
  EXPECT_EQ(TimeOfDayText(23, 9), "11:09 PM");
}

TEST(RightJustify, MovesTheFirstWordRight) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"", ""},
      {" ", " "},
      {"1,234      ", "      1,234"},
      {"1,234", "1,234"},             // last character not a blank
      {"12 34  ", "     12"},         // only the first word survives
      {"   ", "   "},
      {" 5  ", "    "},               // starts with a blank: all blanks
      {"9\x01" "8   ", "   98"},      // control characters of the word dropped
  };
  for (const Case& c : cases) EXPECT_EQ(RightJustify(c.in), c.out) << '"' << c.in << '"';
}

}  // namespace
}  // namespace spw
