#pragma once
#include <string>
#include <vector>

namespace spw {

// Starts a program with fork/exec and an argument vector (never through a shell) in the
// process's working directory, waits for it and returns 0 with its exit code, or the DOS
// error: 2 program not found, 5 not executable, 8 no memory.
class Launcher {
 public:
  virtual ~Launcher() = default;
  virtual int Run(const std::string& program, const std::vector<std::string>& args, int& exitCode) = 0;
  // The same with the open directory dirFd as the program's working directory.
  virtual int RunIn(int dirFd, const std::string& program, const std::vector<std::string>& args, int& exitCode) {
    (void)dirFd;
    return Run(program, args, exitCode);
  }
};

class HostLauncher : public Launcher {
 public:
  int Run(const std::string& program, const std::vector<std::string>& args, int& exitCode) override;
  int RunIn(int dirFd, const std::string& program, const std::vector<std::string>& args, int& exitCode) override;
};

}  // namespace spw
