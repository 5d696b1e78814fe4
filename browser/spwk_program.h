#pragma once
#include <optional>
#include <string>

#include "platform/console/type_ahead.h"

namespace spw {

struct System;
class TreeCommands;

// The first parameter that prints the tree report unattended and ends the program.
inline constexpr char kPrintParameter[] = "PRINT";

// How the disk map ended. The queued keys (chaining, a launch) are in the console's
// type-ahead queue and the current drive and directory are the exit directory; notice is
// a message (code page 437) for the user's terminal after the screen is given back (a
// failed change to the exit directory), empty otherwise.
struct ProgramEnd {
  int ExitCode = 0;
  std::string Notice;
  // A program chosen in the drill-down, to start in the exit directory: its host name and
  // the parameters as typed (UTF-8); no name otherwise.
  ExitLaunch Launch;
};

// The disk map from start to end: the first command-line parameter (a drive "D:", a
// colour scheme "1" to "5" or PRINT), the open step, the main loop and the four ways out.
// A fatal message of the tree-map code is shown (ShowFatalAndHandBack) and ends the program
// with its exit code (a Fatal thrown on); other failures are thrown on as they come.
ProgramEnd RunSpwk(System& sys, TreeCommands& commands, const std::optional<std::string>& firstParameter);

}  // namespace spw
