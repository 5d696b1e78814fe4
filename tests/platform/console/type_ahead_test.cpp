#include "platform/console/type_ahead.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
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
  con.Keys().StuffKeys("Spwtrk\r");
  EXPECT_EQ(QueuedCommandLines(con.Keys().TypeAhead()), (std::vector<std::string>{"spwtrk"}));
  Console other(backend);
  other.Keys().StuffKeys("KLN\rSPWKX a\rls -l\x82");  // no CR after the last line: not a command
  EXPECT_EQ(QueuedCommandLines(other.Keys().TypeAhead()), (std::vector<std::string>{"kln", "SPWKX a"}));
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

// Names a program in the drill-down may have: quotes, line ends, control bytes, expansions.
const std::vector<std::string> kHostileNames = {
    "it's there",
    "x\001';cd;touch PWNED;#",
    "e\n$(touch INJ) #",
    "`touch INJ`",
    "q\"$(touch INJ)\"'\\''x",
    "bang!! !-1 !x",
    "tab\tcr\rend\n",
    "\xc3\xa9'\\",
    "$'\\n'${IFS}$((1))",
    "-n",
};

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
    con.Keys().StuffKeys(keys);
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


// A folder of its own for each test, made empty, removed at the end (named without the
// process id: a death test's child runs the test again and must find the same folder).
struct ScratchFolder {
  explicit ScratchFolder(const std::string& name) : Path(::testing::TempDir() + name) {
    std::system(("rm -rf " + ShellQuote(Path) + " && mkdir -p " + ShellQuote(Path)).c_str());
  }
  ~ScratchFolder() { std::system(("rm -rf " + ShellQuote(Path)).c_str()); }
  std::string Path;
};

// A program of that name in dir that writes its folder and its arguments, one a line, to out.
void MakeRecordingProgram(const std::string& dir, const std::string& name, const std::string& out) {
  WriteText(dir + "/" + name, "#!/bin/sh\npwd > " + ShellQuote(out) + "\nprintf '%s\\n' \"$@\" >> " +
                                  ShellQuote(out) + "\n");
  ASSERT_EQ(chmod((dir + "/" + name).c_str(), 0700), 0);
}

bool NothingInjected(const std::string& base) {
  return std::system(("test -z \"$(find " + ShellQuote(base) + " -name INJ -o -name PWNED)\"").c_str()) == 0;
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
    std::exit(HandOff(con, backend, base.Path, MapEnvironment(), 0, launch));  // as the entry point returns it
  };
  EXPECT_EXIT(run({name, ""}), ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(ReadAll(out), base.Path + "\n\n");  // printf with no arguments writes one empty line
  EXPECT_EXIT(run({name, "-v 'a b'"}), ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(ReadAll(out), base.Path + "\n-v\na b\n");
  EXPECT_EXIT(run({"missing", ""}), ::testing::ExitedWithCode(127), "cannot run ./missing");
  EXPECT_TRUE(NothingInjected(base.Path));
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
