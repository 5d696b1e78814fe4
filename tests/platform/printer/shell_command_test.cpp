/*
 * Checks the helpers that take a shell command apart without running it: splitting it into words,
 * finding the word that names the program, and looking that program up. The lookup tests use real
 * files in a temporary folder, as the result depends on file modes.
 */
#include "platform/printer/shell_command.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace spw {
namespace {

using test::TempDir;
using test::WriteHostFile;

TEST(CommandWords, SplitAtBlanksAndTabs) {
  EXPECT_EQ(CommandWords("  lp\t-d  Q -o raw "), (std::vector<std::string>{"lp", "-d", "Q", "-o", "raw"}));
  EXPECT_TRUE(CommandWords(" \t ").empty());
  EXPECT_EQ(TrimBlanks(" \tcat > out \t"), "cat > out");
}

TEST(ProgramWordIndex, SkipsLeadingAssignmentsOnly) {
  struct Case {
    std::vector<std::string> Words;
    size_t Index;
  };
  // In the second case two assignments are skipped and lp is found at 2; the A=1 after it is an
  // argument. With nothing but assignments, or no words, the result equals the word count, so a
  // caller must check it before indexing.
  const Case cases[] = {
      {{"lp", "-o", "raw"}, 0},
      {{"CUPS_SERVER=host:631", "LANG=C", "lp", "A=1"}, 2},
      {{"=x", "lp"}, 0},      // no name before "="
      {{"1A=x", "lp"}, 0},    // a name does not start with a digit
      {{"a-b=x", "lp"}, 0},   // not a name
      {{"A=1", "B=2"}, 2},    // nothing to run
      {{}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ProgramWordIndex(c.Words), c.Index) << ::testing::PrintToString(c.Words);
}

TEST(FindExecutable, ByPathOrSearchPathAndOnlyWithTheExecuteBit) {
  const TempDir dir;
  test::MakeHostDir(dir / "a");
  test::MakeHostDir(dir / "b");
  // Folders normally carry the execute bit too, so this one shows that the bit alone is not
  // enough.
  test::MakeHostDir(dir / "b/sub");
  WriteHostFile(dir / "a/plain", "data");
  WriteHostFile(dir / "b/plain", "#!/bin/sh\n");
  chmod((dir / "b/plain").c_str(), 0755);
  WriteHostFile(dir / "a/tool", "#!/bin/sh\n");
  chmod((dir / "a/tool").c_str(), 0755);
  const std::string searchPath = dir / "a" + ":" + dir / "b";

  EXPECT_EQ(FindExecutable("tool", searchPath), dir / "a/tool");
  EXPECT_EQ(FindExecutable("plain", searchPath), dir / "b/plain");  // a/plain has no execute bit
  EXPECT_EQ(FindExecutable("sub", searchPath), "");                 // a folder
  EXPECT_EQ(FindExecutable("missing", searchPath), "");
  // A name with a slash is taken as a path, so it is found even with an empty search path.
  EXPECT_EQ(FindExecutable(dir / "a/tool", ""), dir / "a/tool");
  EXPECT_EQ(FindExecutable(dir / "a/plain", searchPath), "");
  EXPECT_EQ(FindExecutable("", searchPath), "");
}

}  // namespace
}  // namespace spw
