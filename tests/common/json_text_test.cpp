#include "common/json_text.h"

#include <gtest/gtest.h>

namespace spw {
namespace {

TEST(JsonText, EscapesAndByteModes) {
  struct Case {
    std::string in;
    const char* raw;
    const char* escaped;
  } cases[] = {
      {"plain name.txt", "\"plain name.txt\"", "\"plain name.txt\""},
      {"q\"b\\s", "\"q\\\"b\\\\s\"", "\"q\\\"b\\\\s\""},
      {std::string("a\0b\n\x1F\x7F", 6), "\"a\\u0000b\\u000a\\u001f\\u007f\"", "\"a\\u0000b\\u000a\\u001f\\u007f\""},
      {"\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "\"\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\"",
       "\"\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\""},
      // Not UTF-8: a Latin-1 byte, a cut sequence at the end, an overlong form, a surrogate.
      {"caf\xE9", "\"caf\xE9\"", "\"caf\\udce9\""},
      {"x\xE2\x82", "\"x\xE2\x82\"", "\"x\\udce2\\udc82\""},
      {"\xC0\xAF", "\"\xC0\xAF\"", "\"\\udcc0\\udcaf\""},
      {"\xED\xA0\x80", "\"\xED\xA0\x80\"", "\"\\udced\\udca0\\udc80\""},
  };
  for (const Case& c : cases) {
    std::string raw, escaped;
    AppendJsonString(raw, c.in, JsonBytes::Raw);
    AppendJsonString(escaped, c.in, JsonBytes::SurrogateEscape);
    EXPECT_EQ(raw, c.raw) << c.in;
    EXPECT_EQ(escaped, c.escaped) << c.in;
  }
}

}  // namespace
}  // namespace spw
