#pragma once
#include <string>
#include <vector>

namespace spw {

struct System;

// The launcher that gives the program's memory up around a run. Here a program always
// starts without giving memory up, so it only runs the program; it keeps its check file,
// SPWKSWAP.TMP in the current drive's root, created and closed while the swap area is
// prepared (when the root can be written) and removed afterwards.
class SwapLauncher {
 public:
  explicit SwapLauncher(System& sys) : sys_(sys) {}
  // Prepares the swap area; true when it is ready.
  bool Initialise(const std::string& swapBaseName);
  // Runs the program with the one argument; the DOS error of the launch (0 when it ran).
  int RunWithSwap(const std::string& program, const std::string& argument);
  void ShutDown();

 private:
  std::string CheckFile() const;
  System& sys_;
  bool madeCheckFile_ = false;
};

// Runs the program through the swapping launcher and removes its check file; returns the
// launch's DOS error code.
int RunWithSwap(System& sys, const std::string& program, const std::string& argument, const std::string& swapBaseName);

}  // namespace spw
