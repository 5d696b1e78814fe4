#pragma once
#include <string>

#include "platform/dos/environment.h"

namespace spw {

// The setting that names LPT1: a path (a file or a device, appended to) or "|command"
// (a pipe to a command run by /bin/sh -c).
inline constexpr char kLpt1Variable[] = "SPW_LPT1";
// LPT1 without the setting, when the print spooler's client is on PATH.
inline constexpr char kSpoolerProgram[] = "lp";
inline constexpr char kSpoolerCommand[] = "lp -o raw";

enum class Lpt1Kind { kNone, kFile, kPipe };

struct Lpt1Target {
  Lpt1Kind Kind = Lpt1Kind::kNone;
  std::string Path;     // kFile: the file, made absolute from the start directory
  std::string Command;  // kPipe: the command line, blanks around it dropped
};

// LPT1 as the environment sets it; startDir makes a relative file path absolute.
Lpt1Target Lpt1FromEnvironment(const Environment& env, const std::string& startDir);

}  // namespace spw
