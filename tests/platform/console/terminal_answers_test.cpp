#include "platform/console/terminal_answers.h"

#include <gtest/gtest.h>

#include <string>

namespace spw {
namespace {

TEST(TerminalAnswers, AnswersAreTakenOutOfTheInputAndKeysStay) {
  struct Case {
    const char* Name;
    std::string Bytes;
    bool Found;
    std::string Answer, Rest;
  };
  const Case cases[] = {
      {"device attributes among keys", "a\x1b[A\x1b[?62;4c\x1b[1;5Bz", true, "\x1b[?62;4c", "a\x1b[A\x1b[1;5Bz"},
      {"mode report", "\x1b[?1016;2$y", true, "\x1b[?1016;2$y", ""},
      {"cell size", "\x1b[6;20;10t", true, "\x1b[6;20;10t", ""},
      {"graphics answer (APC)", "\x1b_Gi=31;OK\x1b\\q", true, "\x1b_Gi=31;OK\x1b\\", "q"},
      {"version answer (DCS)", "\x1bP>|kitty(0.31)\x1b\\", true, "\x1bP>|kitty(0.31)\x1b\\", ""},
      {"SGR mouse is not an answer", "\x1b[<0;5;5M", false, "", "\x1b[<0;5;5M"},
      {"unfinished answer waits", "\x1b[?62;4", false, "", "\x1b[?62;4"},
      {"unfinished string waits", "\x1b_Gi=31;OK", false, "", "\x1b_Gi=31;OK"},
      {"a lone Esc", "\x1b", false, "", "\x1b"},
  };
  for (const Case& c : cases) {
    std::string bytes = c.Bytes, answer;
    EXPECT_EQ(TakeTerminalAnswer(bytes, answer), c.Found) << c.Name;
    EXPECT_EQ(answer, c.Answer) << c.Name;
    EXPECT_EQ(bytes, c.Rest) << c.Name;
  }
  EXPECT_TRUE(IsDeviceAttributes("\x1b[?62;22c"));
  EXPECT_FALSE(IsDeviceAttributes("\x1b[>41;320;0c")) << "secondary attributes";
}

}  // namespace
}  // namespace spw
