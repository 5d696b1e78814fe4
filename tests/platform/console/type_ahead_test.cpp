#include "platform/console/type_ahead.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/console/headless_backend.h"
#include "platform/console/shell_init.h"

namespace spw {
namespace {

TEST(TypeAhead, QueuedLinesFindTheInstalledProgramNames) {
  HeadlessBackend backend;
  Console con(backend);
  con.StuffKeys("Spwtrk\r");
  EXPECT_EQ(QueuedCommandLines(con.TypeAhead()), (std::vector<std::string>{"spwtrk"}));
  Console other(backend);
  other.StuffKeys("KLN\rSPWKX a\rls -l\x82");  // no CR after the last line: not a command
  EXPECT_EQ(QueuedCommandLines(other.TypeAhead()), (std::vector<std::string>{"kln", "SPWKX a"}));
  EXPECT_EQ(InstalledProgramName("  SPWK /A \xe9"), "  spwk /A \xe9");
}

TEST(TypeAhead, ScriptQuotesTheDirectorySafely) {
  EXPECT_EQ(ShellQuote("it's here"), "'it'\\''s here'");
  EXPECT_EQ(ShellQuote("$(rm -rf ~) `x` \"q\""), "'$(rm -rf ~) `x` \"q\"'");
  EXPECT_EQ(TypeAheadScript("/home/u/My Dir's", {"spwtrk"}), "cd -- $'/home/u/My Dir\\'s'\nspwtrk\n");
  EXPECT_EQ(TypeAheadScript("/tmp", {}), "cd -- $'/tmp'\n");
  // Every byte that could end the line or the quotes, or join a multibyte character with
  // the closing quote, is written as an escape: the directory stays on the first line.
  EXPECT_EQ(TypeAheadScript("/a\nb\\c\x7f\xc3\xa9", {}), "cd -- $'/a\\012b\\\\c\\177\\303\\251'\n");
}

TEST(TypeAhead, ScriptRunsInBashToTheQuotedDirectory) {
  if (std::system("command -v bash > /dev/null 2>&1") != 0) GTEST_SKIP() << "no bash";
  std::string dir = ::testing::TempDir() + "spw ta's dir";
  ASSERT_EQ(std::system(("mkdir -p " + ShellQuote(dir)).c_str()), 0);
  std::string script = TypeAheadScript(dir, {"pwd > out.txt"});
  std::string file = ::testing::TempDir() + "spw-ta-script";
  FILE* f = std::fopen(file.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs(script.c_str(), f);
  std::fclose(f);
  ASSERT_EQ(std::system(("bash " + ShellQuote(file)).c_str()), 0);
  FILE* out = std::fopen((dir + "/out.txt").c_str(), "r");
  ASSERT_NE(out, nullptr);
  char buf[512] = {};
  ASSERT_NE(std::fgets(buf, sizeof buf, out), nullptr);
  std::fclose(out);
  EXPECT_EQ(std::string(buf), dir + "\n");
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(TypeAheadDeathTest, HandOffWritesTheScriptOrRunsTheLineInTheExitDirectory) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  std::string dir = ::testing::TempDir() + "spw hand'off";
  ASSERT_EQ(std::system(("rm -rf " + ShellQuote(dir) + " && mkdir -p " + ShellQuote(dir)).c_str()), 0);
  const std::string file = dir + "/typeahead.sh";
  auto run = [&](const std::string& keys, MapEnvironment env, int code) {
    HeadlessBackend backend;
    Console con(backend);
    con.StuffKeys(keys);
    std::exit(HandOff(con, backend, dir, env, code));  // as the entry point returns it
  };
  // With SPW_TYPEAHEAD: the script, and the program's own exit code.
  EXPECT_EXIT(run("SPWTRK\r", MapEnvironment({{"SPW_TYPEAHEAD", file}}), 4), ::testing::ExitedWithCode(4), "");
  EXPECT_EQ(ReadAll(file), "cd -- " + ShellQuoteOneLine(dir) + "\nspwtrk\n");
  // A symbolic link in its place is not followed.
  ASSERT_EQ(std::system(("ln -sf /dev/null " + ShellQuote(dir + "/link")).c_str()), 0);
  EXPECT_EXIT(run("x\r", MapEnvironment({{"SPW_TYPEAHEAD", dir + "/link"}}), 0), ::testing::ExitedWithCode(0),
              "cannot write the type-ahead file");
  // Without it: /bin/sh runs the line in the exit directory, in place of the program.
  EXPECT_EXIT(run("pwd > out.txt\r", MapEnvironment(), 0), ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(ReadAll(dir + "/out.txt"), dir + "\n");
  EXPECT_EXIT(run("exit 7\r", MapEnvironment(), 0), ::testing::ExitedWithCode(7), "");
  // Nothing queued: the program's exit code.
  EXPECT_EXIT(run("", MapEnvironment(), 3), ::testing::ExitedWithCode(3), "");
}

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

void WriteText(const std::string& path, const std::string& text) {
  FILE* f = std::fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr) << path;
  std::fputs(text.c_str(), f);
  std::fclose(f);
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

}  // namespace
}  // namespace spw
