#include "apps/shell_init.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "platform/console/type_ahead.h"
#include "tests/support/shell_scripts.h"

namespace spw {
namespace {

using namespace test;

TEST(ShellInit, BashAndZshFunctions) {
  std::ostringstream out, err;
  EXPECT_EQ(RunShellInit("bash", out, err), 0);
  const std::string bash = out.str();
  for (const char* part : {"spwk() {", "spwtrk() {", "SPW_TYPEAHEAD=\"$__spw_file\" command \"$__spw_prog\"",
                           "mktemp", "rm -f -- \"$__spw_file\"", "history -s \"$__spw_cmd\"", "eval \"$__spw_script\""})
    EXPECT_NE(bash.find(part), std::string::npos) << part;
  std::ostringstream zout;
  EXPECT_EQ(RunShellInit("zsh", zout, err), 0);
  EXPECT_EQ(zout.str().find("history"), std::string::npos);
  EXPECT_NE(zout.str().find("spwtrk() {"), std::string::npos);
  std::ostringstream fout;
  EXPECT_EQ(RunShellInit("fish", fout, err), 2);
  EXPECT_TRUE(fout.str().empty());
  EXPECT_NE(err.str().find("fish"), std::string::npos);
}

// The bash functions, run for real against a stand-in program that leaves the hand-off file
// the real one writes at its end: exit directories with hostile names are entered as they
// are, nothing of a name runs or reaches the history, and the queued command does both.
TEST(ShellInit, BashFunctionFollowsHostileDirectoriesAndRunsOnlyTheQueuedCommand) {
  if (std::system("command -v bash > /dev/null 2>&1") != 0) GTEST_SKIP() << "no bash";
  const std::string base = ::testing::TempDir() + "spw-shell-init-" + std::to_string(getpid());
  const std::string bin = base + "/bin", tmp = base + "/tmp", dirs = base + "/dirs";
  ASSERT_EQ(std::system(("rm -rf " + ShellQuote(base) + " && mkdir -p " + ShellQuote(bin) + " " +
                         ShellQuote(tmp) + " " + ShellQuote(dirs)).c_str()), 0);
  WriteText(bin + "/spwk", "#!/bin/sh\ncat \"$SPW_HANDOFF_FIXTURE\" > \"$SPW_TYPEAHEAD\"\nexit 3\n");
  ASSERT_EQ(std::system(("chmod +x " + ShellQuote(bin + "/spwk")).c_str()), 0);
  std::ostringstream init;
  RunShellInit("bash", init);
  WriteText(base + "/init.sh", init.str());

  const std::vector<std::string> names = {
      "it's there",
      "e\n$(touch INJ) #",
      "`touch INJ`",
      "q\"$(touch INJ)\"'\\''x",
      "bang!! !-1 !x",
      "tab\tcr\rend\n",
      "\xc3\xa9'\\",
      "$'\\n'${IFS}$((1))",
  };
  for (size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(::testing::PrintToString(names[i]));
    const std::string target = dirs + "/" + std::to_string(i) + names[i];
    ASSERT_EQ(std::system(("mkdir -p " + ShellQuote(target)).c_str()), 0);
    WriteText(base + "/handoff", TypeAheadScript(target, {"echo ran-$1"}));
    const std::string script = "set -o history; . " + ShellQuote(base + "/init.sh") + "; cd " +
                               ShellQuote(dirs) + "; spwk x > " + ShellQuote(base + "/out.txt") +
                               "; echo \"rc=$?\" >> " + ShellQuote(base + "/out.txt") + "; pwd > " +
                               ShellQuote(base + "/pwd.txt") + "; history > " + ShellQuote(base + "/history.txt");
    const std::string cmd = "TMPDIR=" + ShellQuote(tmp) + " SPW_HANDOFF_FIXTURE=" + ShellQuote(base + "/handoff") +
                            " PATH=" + ShellQuote(bin) + ":$PATH bash -c " + ShellQuote(script) + " 2> " +
                            ShellQuote(base + "/err.txt");
    ASSERT_EQ(std::system(cmd.c_str()), 0) << ReadAll(base + "/err.txt");
    EXPECT_EQ(ReadAll(base + "/out.txt"), "ran-\nrc=0\n");  // the queued line ran ($1 unset)
    EXPECT_EQ(ReadAll(base + "/pwd.txt"), target + "\n");
    const std::string history = ReadAll(base + "/history.txt");
    const size_t queued = history.find("echo ran-$1\n");
    EXPECT_NE(queued, std::string::npos) << history;
    EXPECT_EQ(history.find("echo ran-$1\n", queued + 1), std::string::npos) << history;
    EXPECT_EQ(history.find("INJ"), std::string::npos) << history;
    EXPECT_EQ(std::system(("test -z \"$(find " + ShellQuote(base) + " -name INJ)\"").c_str()), 0);
    EXPECT_EQ(std::system(("test -z \"$(ls -A " + ShellQuote(tmp) + ")\"").c_str()), 0);  // file removed
  }
  std::system(("rm -rf " + ShellQuote(base)).c_str());
}

// The shell functions run the launch line of a hostile name as the one program it names.
TEST(ShellInit, BashFunctionLaunchesHostileProgramNames) {
  if (std::system("command -v bash > /dev/null 2>&1") != 0) GTEST_SKIP() << "no bash";
  ScratchFolder base("spw-launch-function");
  const std::string bin = base.Path + "/bin", tmp = base.Path + "/tmp", dir = base.Path + "/dir";
  ASSERT_EQ(std::system(("mkdir -p " + ShellQuote(bin) + " " + ShellQuote(tmp) + " " + ShellQuote(dir)).c_str()), 0);
  WriteText(bin + "/spwk", "#!/bin/sh\ncat \"$SPW_HANDOFF_FIXTURE\" > \"$SPW_TYPEAHEAD\"\n");
  ASSERT_EQ(std::system(("chmod +x " + ShellQuote(bin + "/spwk")).c_str()), 0);
  std::ostringstream init;
  RunShellInit("bash", init);
  WriteText(base.Path + "/init.sh", init.str());
  for (size_t i = 0; i < kHostileNames.size(); ++i) {
    SCOPED_TRACE(::testing::PrintToString(kHostileNames[i]));
    MakeRecordingProgram(dir, kHostileNames[i], base.Path + "/out.txt");
    WriteText(base.Path + "/handoff", TypeAheadScript(dir, {LaunchLineOf({kHostileNames[i], "x 'y z'"})}));
    const std::string script = ". " + ShellQuote(base.Path + "/init.sh") + "; spwk";
    const std::string cmd = "TMPDIR=" + ShellQuote(tmp) + " SPW_HANDOFF_FIXTURE=" + ShellQuote(base.Path + "/handoff") +
                            " PATH=" + ShellQuote(bin) + ":$PATH bash -c " + ShellQuote(script);
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_EQ(ReadAll(base.Path + "/out.txt"), dir + "\nx\ny z\n");
    EXPECT_TRUE(NothingInjected(base.Path));
    std::remove((dir + "/" + kHostileNames[i]).c_str());
  }
}

}  // namespace
}  // namespace spw
