#pragma once
#include <signal.h>

namespace spw {

// While one lives, the signals a user or the system sends to end or stop a program
// (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP) wait: they are blocked on the calling thread
// and arrive, with their usual effect, when it ends. For a step that must not be cut in two,
// on a process whose other threads have ended (SIGKILL and SIGSTOP cannot wait).
class CatchableSignalsHeld {
 public:
  CatchableSignalsHeld();
  ~CatchableSignalsHeld();
  CatchableSignalsHeld(const CatchableSignalsHeld&) = delete;
  CatchableSignalsHeld& operator=(const CatchableSignalsHeld&) = delete;

 private:
  sigset_t before_;
};

}  // namespace spw
