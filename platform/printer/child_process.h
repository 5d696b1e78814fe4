#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

namespace spw {

// A command run by /bin/sh -c that reads the write end of a pipe. Its output and errors
// go to /dev/null, so nothing it says reaches the screen.
struct PipeChild {
  pid_t Pid = -1;
  int Fd = -1;  // the write end; not passed on to later children
};

// Starts the command; Pid stays -1 when the pipe or the process cannot be made.
PipeChild StartPipeCommand(const std::string& command);

// Waits for the child (a signal during the wait does not end it); true when it exited
// with status 0.
bool WaitExitedCleanly(pid_t pid);

// Runs a program with an argument vector (no shell), its input from /dev/null, its errors
// dropped, and returns what it wrote on its output. settings ("NAME=VALUE") replace or
// join the variables of the environment it gets, a later one over an earlier one. A program still running after timeoutMs
// is killed; what it wrote until then is returned.
std::string CaptureOutput(const std::string& path, const std::vector<std::string>& args,
                          const std::vector<std::string>& settings, int timeoutMs);

}  // namespace spw
