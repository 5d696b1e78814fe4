#include "platform/console/type_ahead.h"

#include <gtest/gtest.h>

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
  EXPECT_EQ(TypeAheadScript("/home/u/My Dir's", {"spwtrk"}), "cd -- '/home/u/My Dir'\\''s'\nspwtrk\n");
  EXPECT_EQ(TypeAheadScript("/tmp", {}), "cd -- '/tmp'\n");
}

TEST(TypeAhead, ScriptRunsInShToTheQuotedDirectory) {
  std::string dir = ::testing::TempDir() + "spw ta's dir";
  ASSERT_EQ(std::system(("mkdir -p " + ShellQuote(dir)).c_str()), 0);
  std::string script = TypeAheadScript(dir, {"pwd > out.txt"});
  std::string file = ::testing::TempDir() + "spw-ta-script";
  FILE* f = std::fopen(file.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs(script.c_str(), f);
  std::fclose(f);
  ASSERT_EQ(std::system(("sh " + ShellQuote(file)).c_str()), 0);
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
    HandOffAndExit(con, backend, dir, env, code);
  };
  // With SPW_TYPEAHEAD: the script, and the program's own exit code.
  EXPECT_EXIT(run("SPWTRK\r", MapEnvironment({{"SPW_TYPEAHEAD", file}}), 4), ::testing::ExitedWithCode(4), "");
  EXPECT_EQ(ReadAll(file), "cd -- " + ShellQuote(dir) + "\nspwtrk\n");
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

// The bash functions, run for real against a stand-in program that queues a command.
TEST(ShellInit, BashFunctionChangesDirectoryRunsAndRecordsTheQueuedCommand) {
  if (std::system("command -v bash > /dev/null 2>&1") != 0) GTEST_SKIP() << "no bash";
  std::string base = ::testing::TempDir() + "spw-shell-init";
  std::string bin = base + "/bin", target = base + "/it's there", tmp = base + "/tmp";
  ASSERT_EQ(std::system(("rm -rf " + ShellQuote(base) + " && mkdir -p " + ShellQuote(bin) + " " +
                         ShellQuote(target) + " " + ShellQuote(tmp)).c_str()), 0);
  // The stand-in spwk writes what the real one writes at its end.
  std::string fake = "#!/bin/sh\nprintf '%s\\n' " + ShellQuote(TypeAheadScript(target, {"echo ran-$1"})) +
                     " | sed '$d' > \"$SPW_TYPEAHEAD\"\nexit 3\n";
  FILE* f = std::fopen((bin + "/spwk").c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs(fake.c_str(), f);
  std::fclose(f);
  ASSERT_EQ(std::system(("chmod +x " + ShellQuote(bin + "/spwk")).c_str()), 0);
  std::ostringstream init;
  RunShellInit("bash", init);
  std::string initFile = base + "/init.sh";
  f = std::fopen(initFile.c_str(), "w");
  std::fputs(init.str().c_str(), f);
  std::fclose(f);
  std::string cmd = "cd / && TMPDIR=" + ShellQuote(tmp) + " PATH=" + ShellQuote(bin) + ":$PATH bash -c " +
                    ShellQuote("set -o history; . " + ShellQuote(initFile) +
                               "; spwk x; echo \"rc=$? pwd=$PWD\"; history 1; echo left=$(ls " +
                               ShellQuote(tmp) + " | wc -l)") +
                    " > " + ShellQuote(base + "/out.txt") + " 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  const std::string text = ReadAll(base + "/out.txt");
  EXPECT_NE(text.find("ran-\n"), std::string::npos) << text;  // the queued line ran ($1 unset)
  EXPECT_NE(text.find("rc=0 pwd=" + target), std::string::npos) << text;
  EXPECT_NE(text.find("echo ran-$1"), std::string::npos) << text;  // in the history
  EXPECT_NE(text.find("left=0"), std::string::npos) << text;         // the temporary file is gone
}

}  // namespace
}  // namespace spw
