#include "platform/dos/signals_held.h"

#include <pthread.h>

#include <initializer_list>

namespace spw {

CatchableSignalsHeld::CatchableSignalsHeld() {
  sigset_t held;
  sigemptyset(&held);
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP}) sigaddset(&held, sig);
  pthread_sigmask(SIG_BLOCK, &held, &before_);
}

CatchableSignalsHeld::~CatchableSignalsHeld() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }

}  // namespace spw
