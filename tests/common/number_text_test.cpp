#include "common/number_text.h"

#include <gtest/gtest.h>

namespace spw {
namespace {

TEST(FormatThousands, GroupsTheWholePartOnly) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"", ""},
      {"0", "0"},
      {"999", "999"},
      {"1000", "1,000"},
      {"123456", "123,456"},
      {"1234567", "1,234,567"},
      {"  1234", "  1,234"},            // leading blanks come back
      {"   12", "   12"},
      {"1234.5678", "1,234.5678"},      // decimals stay ungrouped
      {"123.4567", "123.4567"},
      {"12345.6.7", "12,345.6.7"},      // split at the first point
      {"-1234567", "-1,234,567"},
      {"-123", "-123"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatThousands(c.in), c.out) << '"' << c.in << '"';
}

TEST(NumberText, PadsOnTheLeftAndNeverCuts) {
  struct Case {
    int64_t value;
    int width;
    const char* out;
  } cases[] = {
      {0, 12, "           0"},
      {999, 0, "999"},
      {1000, 3, "1,000"},  // longer than the width: not cut
      {1000, 7, "  1,000"},
      {4294967295LL, 0, "4,294,967,295"},
      {9876543210123LL, 20, "   9,876,543,210,123"},
      {INT64_MAX, 0, "9,223,372,036,854,775,807"},
      {-5000, 8, "  -5,000"},
  };
  for (const Case& c : cases) EXPECT_EQ(NumberText(c.value, c.width), c.out) << c.value;
}

}  // namespace
}  // namespace spw
