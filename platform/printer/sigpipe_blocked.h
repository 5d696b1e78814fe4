#pragma once
#include <signal.h>

namespace spw {

// While alive, SIGPIPE is blocked for the calling thread, so a write to a pipe whose reader
// has gone fails with EPIPE instead of ending the program; a SIGPIPE raised meanwhile is
// discarded when it ends. A SIGPIPE that was already pending stays so.
class SigpipeBlocked {
 public:
  SigpipeBlocked();
  ~SigpipeBlocked();
  SigpipeBlocked(const SigpipeBlocked&) = delete;
  SigpipeBlocked& operator=(const SigpipeBlocked&) = delete;

 private:
  sigset_t pipeOnly_{};
  sigset_t savedMask_{};
  bool wasPending_ = false;
};

}  // namespace spw
