#include "platform/console/type_ahead.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "apps/program_names.h"
#include "platform/console/headless_backend.h"
#include "tests/support/shell_scripts.h"

namespace spw {
namespace {

using namespace test;

TEST(TypeAhead, QueuedLinesFindTheInstalledProgramNames) {
  HeadlessBackend backend;
  Console con(backend);
  con.Keys().StuffKeys("Spwtrk\r");
  EXPECT_EQ(QueuedCommandLines(con.Keys().TypeAhead(), kInstalledPrograms), (std::vector<std::string>{"spwtrk"}));
  Console other(backend);
  other.Keys().StuffKeys("KLN\rSPWKX a\rls -l\x82");  // no CR after the last line: not a command
  EXPECT_EQ(QueuedCommandLines(other.Keys().TypeAhead(), kInstalledPrograms), (std::vector<std::string>{"kln", "SPWKX a"}));
  EXPECT_EQ(InstalledProgramName("  SPWK /A \xe9", kInstalledPrograms), "  spwk /A \xe9");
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

TEST(TypeAhead, LaunchLineOfTheShellFunctions) {
  struct Case {
    const char *Program, *Parameters, *Line;
  } cases[] = {
      {"EDIT", "x.Txt", "./'EDIT' x.Txt"},
      {"it's here", "", "./'it'\\''s here'"},
      {"two\nlines", "-v", "./$'two\\012lines' -v"},
  };
  for (const Case& c : cases) EXPECT_EQ(LaunchLineOf({c.Program, c.Parameters}), c.Line) << c.Program;
  EXPECT_EQ(LaunchScript({}, "a b"), "__spw_program=$1; shift\n./\"$__spw_program\" a b");
}

TEST(TypeAhead, ScriptRunsInBashToTheQuotedDirectory) {
  if (std::system("command -v bash > /dev/null 2>&1") != 0) GTEST_SKIP() << "no bash";
  ScratchFolder scratch("spw-type-ahead-script");
  std::string dir = scratch.Path + "/spw ta's dir";
  ASSERT_EQ(std::system(("mkdir -p " + ShellQuote(dir)).c_str()), 0);
  std::string script = TypeAheadScript(dir, {"pwd > out.txt"});
  std::string file = scratch.Path + "/spw-ta-script";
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

TEST(TypeAheadDeathTest, HandOffWritesTheScriptOrRunsTheLineInTheExitDirectory) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ScratchFolder scratch("spw-hand-off");
  std::string dir = scratch.Path + "/spw hand'off";
  ASSERT_EQ(std::system(("rm -rf " + ShellQuote(dir) + " && mkdir -p " + ShellQuote(dir)).c_str()), 0);
  const std::string file = dir + "/typeahead.sh";
  auto run = [&](const std::string& keys, MapEnvironment env, int code) {
    HeadlessBackend backend;
    Console con(backend);
    con.Keys().StuffKeys(keys);
    std::exit(HandOff(con, backend, dir, env, kInstalledPrograms, code));  // as the entry point returns it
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

// The launch without the shell functions, under dash (Debian's sh) and bash: the name is
// an argument, so none of it runs; the parameters are split as typed.
TEST(TypeAhead, LaunchScriptStartsOnlyTheNamedProgramInDashAndBash) {
  ScratchFolder base("spw-launch-script");
  for (const char* shell : {"dash", "bash"}) {
    if (std::system((std::string("command -v ") + shell + " > /dev/null 2>&1").c_str()) != 0) continue;
    for (size_t i = 0; i < kHostileNames.size(); ++i) {
      SCOPED_TRACE(std::string(shell) + " " + ::testing::PrintToString(kHostileNames[i]));
      const std::string dir = base.Path + "/" + shell + std::to_string(i);
      ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
      MakeRecordingProgram(dir, kHostileNames[i], base.Path + "/out.txt");
      const std::string cmd = "cd " + ShellQuote(dir) + " && " + shell + " -c " +
                              ShellQuote(LaunchScript({}, "one 'two words' \"$HOME\"")) + " sh " +
                              ShellQuote(kHostileNames[i]);
      ASSERT_EQ(std::system(cmd.c_str()), 0);
      EXPECT_EQ(ReadAll(base.Path + "/out.txt"), dir + "\none\ntwo words\n" + std::getenv("HOME") + "\n");
      EXPECT_TRUE(NothingInjected(base.Path));
    }
  }
}

// The hand-off itself without the functions: the program runs in the exit directory,
// straight from its name without parameters, through sh with them.
TEST(TypeAheadDeathTest, HandOffStartsTheLaunchedProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ScratchFolder base("spw-launch-handoff");
  const std::string out = base.Path + "/out.txt";
  const std::string& name = kHostileNames[1];
  MakeRecordingProgram(base.Path, name, out);
  auto run = [&](const ExitLaunch& launch) {
    HeadlessBackend backend;
    Console con(backend);
    std::exit(HandOff(con, backend, base.Path, MapEnvironment(), kInstalledPrograms, 0, launch));  // as the entry point returns it
  };
  EXPECT_EXIT(run({name, ""}), ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(ReadAll(out), base.Path + "\n\n");  // printf with no arguments writes one empty line
  EXPECT_EXIT(run({name, "-v 'a b'"}), ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(ReadAll(out), base.Path + "\n-v\na b\n");
  EXPECT_EXIT(run({"missing", ""}), ::testing::ExitedWithCode(127), "cannot run ./missing");
  EXPECT_TRUE(NothingInjected(base.Path));
}

}  // namespace
}  // namespace spw
