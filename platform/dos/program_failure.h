#pragma once
#include <functional>
#include <string>
#include <vector>

namespace spw {

// The failures that end a program. The engines and the platform layers throw them and never
// end the process themselves; each program's entry point catches them once
// (CatchProgramFailures) and ends the way the failure says, after everything its work made
// (the terminal it took over included) has been put back.

// A DOS operation failed and no caller can go on: the run-time I/O error, written as
// "Runtime error N" on standard error, with exit code N (100 disk read error, 101 disk write
// error, 2/3/5 the DOS codes of a missing file, a missing path, a refused access).
struct IoFailure {
  int Code = 0;
  std::string File;    // the DOS or host path of the operation, when known
  std::string Reason;  // the host's reason, when known
};

// The program ends with this exit code after these lines on standard error (none: what the
// program had to say has been shown already, or there is nothing to say).
struct Fatal {
  std::vector<std::string> Lines;
  int ExitCode = 0;
};

// Runs a program's work and gives its exit code; a failure thrown out of it is written as
// described above and gives its exit code.
int CatchProgramFailures(const std::function<int()>& run);

}  // namespace spw
