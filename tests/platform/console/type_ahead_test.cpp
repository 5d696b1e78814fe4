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
  std::ifstream in(base + "/out.txt");
  std::stringstream got;
  got << in.rdbuf();
  const std::string text = got.str();
  EXPECT_NE(text.find("ran-\n"), std::string::npos) << text;  // the queued line ran ($1 unset)
  EXPECT_NE(text.find("rc=0 pwd=" + target), std::string::npos) << text;
  EXPECT_NE(text.find("echo ran-$1"), std::string::npos) << text;  // in the history
  EXPECT_NE(text.find("left=0"), std::string::npos) << text;         // the temporary file is gone
}

}  // namespace
}  // namespace spw
