#pragma once
#include <string>

namespace spw {

class Environment;

// A named step of a program's work where the terminal tests can stop it: when SPW_STOP_AT
// names the step, the process is killed there (SIGKILL), as a crash or a kill would end it,
// or sent the signal SPW_STOP_SIGNAL names by number (15 for SIGTERM).
void StopPoint(const Environment& env, const std::string& step);

// Ends the process at once, as a kill from outside would: nothing run, nothing flushed.
[[noreturn]] void KillProgram();

}  // namespace spw
