#include "platform/dos/stop_point.h"

#include <signal.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/dos/environment.h"

namespace spw {

void StopPoint(const Environment& env, const std::string& step) {
  if (env.EnvValue("SPW_STOP_AT") != step) return;
  const std::string sig = env.EnvValue("SPW_STOP_SIGNAL");
  if (sig.empty()) KillProgram();
  kill(getpid(), std::atoi(sig.c_str()));
}

void KillProgram() {
  kill(getpid(), SIGKILL);
  for (;;) pause();  // SIGKILL cannot be caught: it ends the process before long
}

}  // namespace spw
