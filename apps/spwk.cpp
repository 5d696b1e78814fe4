// SPWK, the disk map.
//   spwk [D: | 1-5 | PRINT]     the interactive tree screen
//   spwk --build [D:]           regenerates the drive's tree-map without screens
//   spwk --shell-init bash|zsh  prints the shell functions of the hand-off
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "browser/tree_commands.h"
#include "browser/spwk_program.h"
#include "common/system.h"
#include "platform/console/console.h"
#include "platform/console/host_console.h"
#include "platform/console/shell_init.h"
#include "platform/console/type_ahead.h"
#include "platform/dos/clock.h"
#include "platform/dos/code_page.h"
#include "platform/dos/drive_system.h"
#include "platform/dos/drive_table.h"
#include "platform/dos/environment.h"
#include "platform/dos/launcher.h"
#include "tree/tree_builder.h"

namespace {

constexpr int kUsageExitCode = 2;

int Usage() {
  std::fputs("usage: spwk [D: | 1-5 | PRINT]\n       spwk --build [D:]\n       spwk --shell-init bash|zsh\n", stderr);
  return kUsageExitCode;
}

// The host folder of the current drive's current directory: where the shell goes on.
std::string ExitHostDirectory(const spw::DriveSystem& drives) {
  std::string host;
  if (drives.ResolvePath(drives.CurrentDirectory(drives.CurrentDrive()), host) != 0) return ".";
  return host;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace spw;
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args[0] == "--shell-init") {
    if (args.size() != 2) return Usage();
    return RunShellInit(args[1], std::cout, std::cerr);
  }
  const bool batch = !args.empty() && args[0] == "--build";
  if (batch && args.size() > 2) return Usage();

  HostEnvironment env;
  DriveSystem drives(HostDriveTable(env.EnvValue("SPW_DRIVES")), env);
  HostClock clock(env.EnvValue("SPW_CLOCK"));
  HostLauncher exec;

  if (batch) {
    NullBackend quiet;
    Console con(quiet);
    System sys{con, drives, clock, env, exec};
    return RunBatchBuild(sys, args.size() == 2 ? args[1] : std::string());
  }
  if (!HostHasTerminal()) {
    std::fputs("spwk: needs a terminal (standard input and output)\n", stderr);
    return 1;
  }
  std::unique_ptr<ConsoleBackend> backend = MakeHostBackend(env);
  Console con(*backend);
  ApplyDisplaySettings(con, env);
  System sys{con, drives, clock, env, exec};
  NoTreeCommands commands;
  std::optional<std::string> first;
  if (!args.empty()) first = args[0];
  ProgramEnd end = RunSpwk(sys, commands, first);
  if (!end.Notice.empty()) {
    backend->Restore();
    std::fputs(Utf8From437(end.Notice).c_str(), stdout);  // glyphs, never raw control bytes
    std::fputs("\n", stdout);
    std::fflush(stdout);
  }
  HandOffAndExit(con, *backend, ExitHostDirectory(drives), env, end.ExitCode);
}
