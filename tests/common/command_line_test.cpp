#include "common/command_line.h"

#include <gtest/gtest.h>

#include <sstream>

namespace spw {
namespace {

const CommandLineRules kRules{"prog", "usage: prog [--mode] [D:]\n", "  --mode  a mode\n", {"--mode"}};

TEST(CommandLine, StandardOptionsAnswerBeforeTheProgramRuns) {
  const std::string usage = kRules.Usage;
  const struct {
    std::vector<std::string> args;
    std::optional<int> code;
    std::string out, err;
  } cases[] = {
      {{}, std::nullopt, "", ""},
      {{"--mode", "D:"}, std::nullopt, "", ""},
      {{"PRINT", "3"}, std::nullopt, "", ""},  // the program judges its operands itself
      {{"--help"}, 0, usage + kRules.Description, ""},
      {{"-h"}, 0, usage + kRules.Description, ""},
      {{"--mode", "--help"}, 0, usage + kRules.Description, ""},
      {{"--bogus", "--help"}, 0, usage + kRules.Description, ""},  // help wins over a bad option
      {{"--version"}, 0, std::string("prog ") + kProgramVersion + "\n", ""},
      {{"--help", "--version"}, 0, usage + kRules.Description, ""},
      {{"--bogus"}, 2, "", "prog: unknown option --bogus\n" + usage},
      {{"D:", "-x"}, 2, "", "prog: unknown option -x\n" + usage},
      {{"-"}, 2, "", "prog: unknown option -\n" + usage},
      {{"--Mode"}, 2, "", "prog: unknown option --Mode\n" + usage},
  };
  for (const auto& c : cases) {
    std::ostringstream out, err;
    const std::optional<int> code = AnswerStandardOptions(kRules, c.args, out, err);
    std::string line;
    for (const auto& a : c.args) line += a + " ";
    EXPECT_EQ(code, c.code) << line;
    EXPECT_EQ(out.str(), c.out) << line;
    EXPECT_EQ(err.str(), c.err) << line;
  }
}

TEST(CommandLine, ErrorsGoToTheErrorStreamWithExitCodeTwo) {
  std::ostringstream err;
  EXPECT_EQ(UsageError(kRules, err), 2);
  EXPECT_EQ(CommandLineError(kRules, "there is no drive Q:", err), 2);
  EXPECT_EQ(err.str(), kRules.Usage + "prog: there is no drive Q:\n");
}

TEST(CommandLine, DriveArguments) {
  const struct {
    const char* arg;
    char letter;
  } cases[] = {{"D:", 'D'}, {"d:", 'D'}, {"Z:", 'Z'}, {"A:", 'A'}, {"D", 0},
               {"D:\\", 0}, {"1:", 0}, {":D", 0},   {"", 0},      {"\xE9:", 0}};
  for (const auto& c : cases) EXPECT_EQ(DriveArgument(c.arg), c.letter) << c.arg;
}

}  // namespace
}  // namespace spw
