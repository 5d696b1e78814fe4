#pragma once
#include <functional>
#include <string>

namespace spw {

// Hook that puts the user's screen back before a fatal message (RestoreAndRelease).
using RestoreHook = void (*)(void* context);

// How a fatal message of the tree-map code leaves the program. Restore runs first; then
// each line of the message goes to Print when set (batch mode: standard output), else it
// is written on the console; then Exit runs when set (it may throw: tests). Otherwise, for
// a message written on the console, the terminal is handed back (Console::Suspend) and the
// lines are printed again on standard output, so they stay on the user's screen; then
// ProgramExit ends the program.
struct FatalContext {
  RestoreHook Restore = nullptr;
  void* Context = nullptr;
  std::function<void(const std::string& line)> Print;
  std::function<void(int exitCode)> Exit;
};

}  // namespace spw
