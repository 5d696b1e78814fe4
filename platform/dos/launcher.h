#pragma once
#include <string>
#include <vector>

#include "platform/dos/dos_error.h"

namespace spw {

// Starts a program with fork/exec and an argument vector (never through a shell) in the
// process's working directory, waits for it and returns 0 with its exit code, or the DOS
// error: 2 program not found, 5 not executable, 8 no memory.
class Launcher {
 public:
  virtual ~Launcher() = default;
  virtual DosError Run(const std::string& program, const std::vector<std::string>& args, int& exitCode) = 0;
  // The same with the open directory dirFd as the program's working directory.
  virtual DosError RunIn(int dirFd, const std::string& program, const std::vector<std::string>& args,
                         int& exitCode) {
    (void)dirFd;
    return Run(program, args, exitCode);
  }
};

class HostLauncher : public Launcher {
 public:
  DosError Run(const std::string& program, const std::vector<std::string>& args, int& exitCode) override;
  DosError RunIn(int dirFd, const std::string& program, const std::vector<std::string>& args,
                 int& exitCode) override;
};

}  // namespace spw
