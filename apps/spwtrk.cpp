// SPWTRK, the change tracker, in its batch mode:
//   spwtrk --new-stats [--ask] [D:]
// rotates the report generations, takes a new snapshot of the drive, compares it with the
// previous one, writes the reports and prints the new summary. A missing data directory is
// created without asking; with --ask (on a terminal) the user is asked first, and a
// refusal ends the program with exit code 1 and no summary.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "common/screen_frame.h"
#include "common/system.h"
#include "platform/console/host_console.h"
#include "platform/dos/clock.h"
#include "platform/dos/code_page.h"
#include "platform/dos/drive_system.h"
#include "platform/dos/drive_table.h"
#include "platform/dos/environment.h"
#include "platform/dos/launcher.h"
#include "platform/dos/runtime_error.h"
#include "tracker/engine/batch_run.h"
#include "tracker/ui/data_directory_question.h"
#include "tracker/ui/random_source.h"
#include "tracker/ui/run_screen.h"

namespace {

constexpr int kUsageExitCode = 2;
constexpr int kInvalidDriveExitCode = 15;
constexpr int kRefusedExitCode = 1;

void Usage() { std::fputs("usage: spwtrk --new-stats [--ask] [D:]\n", stderr); }

// "D:" (any case) gives the letter; anything else 0.
char DriveArgument(const std::string& arg) {
  if (arg.size() != 2 || arg[1] != ':') return 0;
  const char c = arg[0];
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
  if (c >= 'A' && c <= 'Z') return c;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace spw;
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty() || args[0] != "--new-stats") {
    Usage();
    return kUsageExitCode;
  }
  char drive = 0;
  bool ask = false;
  for (size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--ask" && !ask) {
      ask = true;
      continue;
    }
    const char letter = drive == 0 ? DriveArgument(args[i]) : 0;
    if (letter == 0) {
      Usage();
      return kUsageExitCode;
    }
    drive = letter;
  }
  if (ask && !HostHasTerminal()) {
    std::fputs("spwtrk: --ask needs a terminal\n", stderr);
    return kUsageExitCode;
  }

  HostEnvironment env;
  DriveSystem drives(HostDriveTable(env.EnvValue("SPW_DRIVES")), env);
  if (drive != 0 && drives.SetCurrentDrive(drive) != 0) {
    std::fprintf(stderr, "spwtrk: there is no drive %c:\n", drive);
    return kInvalidDriveExitCode;
  }
  HostClock clock(env.EnvValue("SPW_CLOCK"));
  HostLauncher exec;
  std::unique_ptr<ConsoleBackend> backend = MakeHostBackend(env);
  Console con(*backend);
  ApplyDisplaySettings(con, env);
  System sys{con, drives, clock, env, exec};

  TextDataDirectoryQuestion dialog(con);
  CreateWithoutAsking withoutAsking;
  DataDirectoryQuestion* question = &withoutAsking;
  if (ask) {
    int buttons = 0;
    if (con.MouseReset(buttons) == 0) con.ShowPointer();
    question = &dialog;
  }
  SeededRandom random(static_cast<uint32_t>(clock.NowEpoch()));
  RunScreen screen(con, ServiceColorsFor(con.IsMonochrome()), random, *question);
  std::vector<std::string> summary;
  if (!RunBatchNewStatistics(sys, screen, summary)) ProgramExit(kRefusedExitCode);
  backend->Restore();
  for (const std::string& line : summary) std::printf("%s\n", Utf8From437(line).c_str());
  ProgramExit(0);
}
