/*
 * Keeps SIGPIPE blocked in one thread for an object's lifetime and drains what arrived meanwhile.
 */
#include "platform/printer/sigpipe_blocked.h"

#include <pthread.h>

#include <ctime>

namespace spw {

SigpipeBlocked::SigpipeBlocked() {
  sigemptyset(&pipeOnly_);
  sigaddset(&pipeOnly_, SIGPIPE);
  sigset_t pending;
  sigemptyset(&pending);
  sigpending(&pending);
  wasPending_ = sigismember(&pending, SIGPIPE) == 1;
  pthread_sigmask(SIG_BLOCK, &pipeOnly_, &savedMask_);
}

SigpipeBlocked::~SigpipeBlocked() {
  if (!wasPending_) {
    const timespec noWait{};
    // Drained while still blocked: restoring the mask first would deliver the signal.
    while (sigtimedwait(&pipeOnly_, nullptr, &noWait) == SIGPIPE) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &savedMask_, nullptr);
}

}  // namespace spw
