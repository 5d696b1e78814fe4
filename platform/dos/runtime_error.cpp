#include "platform/dos/runtime_error.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <utility>

namespace spw {
namespace {

struct ExitHook {
  std::mutex Lock;
  std::function<void()> Restore;
};

ExitHook& Hook() {
  static ExitHook hook;
  return hook;
}

// Runs the registered hook once: it is taken out first, so a failure inside it that
// ends the program again does not run it twice.
void RunHookOnce() {
  std::function<void()> restore;
  {
    std::lock_guard<std::mutex> guard(Hook().Lock);
    restore = std::move(Hook().Restore);
    Hook().Restore = nullptr;
  }
  if (restore) restore();
}

}  // namespace

void SetRuntimeErrorHook(std::function<void()> hook) {
  std::lock_guard<std::mutex> guard(Hook().Lock);
  Hook().Restore = std::move(hook);
}

void RuntimeErrorExit(int code) {
  RunHookOnce();
  std::fflush(stdout);
  const std::string text = "Runtime error " + std::to_string(code) + "\n";
  ssize_t ignored = write(STDERR_FILENO, text.data(), text.size());
  (void)ignored;
  std::exit(code);
}

void MessageExit(const std::string& line, int code) {
  RunHookOnce();
  std::fflush(stdout);
  const std::string text = line + "\n";
  ssize_t ignored = write(STDERR_FILENO, text.data(), text.size());
  (void)ignored;
  std::exit(code);
}

void ProgramExit(int code) {
  RunHookOnce();
  std::fflush(stdout);
  std::exit(code);
}

void KillProgram() {
  std::raise(SIGKILL);
  std::_Exit(137);
}

}  // namespace spw
