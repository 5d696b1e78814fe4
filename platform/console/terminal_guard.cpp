#include "platform/console/terminal_guard.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/console/write_all.h"

namespace spw::terminal_guard {
namespace {

constexpr size_t kResetMax = 256;

// The one process-wide record the signal handlers read (see the header).
struct GuardState {
  volatile sig_atomic_t Armed = 0;
  volatile sig_atomic_t Suspended = 0;
  int Fd = -1;
  termios Saved{};
  // Two reset strings: SetReset fills the one not in use, then switches.
  char Reset[2][kResetMax] = {};
  size_t ResetLength[2] = {0, 0};
  volatile sig_atomic_t ResetInUse = 0;
  int ResizePipe[2] = {-1, -1};
  bool HandlersInstalled = false;
};

GuardState& State() {
  static GuardState state;
  return state;
}

void OnFatalSignal(int sig) {
  if ((sig == SIGINT || sig == SIGQUIT) && State().Suspended) return;  // meant for the child
  int savedErrno = errno;
  RestoreNow();
  if (sig == SIGINT) _exit(kInterruptExitCode);
  errno = savedErrno;
  signal(sig, SIG_DFL);
  raise(sig);  // delivered with the default action once this handler returns
}

void OnResize(int) {
  int savedErrno = errno;
  GuardState& s = State();
  if (s.ResizePipe[1] >= 0) {
    char b = 1;
    ssize_t ignored = write(s.ResizePipe[1], &b, 1);
    (void)ignored;
  }
  errno = savedErrno;
}

void RestoreAtExit() { RestoreNow(); }

void InstallHandlers() {
  GuardState& s = State();
  if (s.HandlersInstalled) return;
  s.HandlersInstalled = true;
  if (pipe(s.ResizePipe) == 0) {
    for (int fd : s.ResizePipe) {
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
      fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
  }
  struct sigaction sa {};
  sigemptyset(&sa.sa_mask);
  sa.sa_handler = OnFatalSignal;
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
    sigaction(sig, &sa, nullptr);
  struct sigaction winch {};
  sigemptyset(&winch.sa_mask);
  winch.sa_handler = OnResize;
  winch.sa_flags = SA_RESTART;
  sigaction(SIGWINCH, &winch, nullptr);
  std::atexit(RestoreAtExit);
}

}  // namespace

void Arm(int fd, const termios& saved, const std::string& reset) {
  InstallHandlers();
  GuardState& s = State();
  s.Armed = 0;
  s.Fd = fd;
  s.Saved = saved;
  SetReset(reset);
  s.Armed = 1;
}

void SetReset(const std::string& reset) {
  GuardState& s = State();
  const int next = 1 - s.ResetInUse;
  s.ResetLength[next] = std::min(reset.size(), kResetMax);
  std::memcpy(s.Reset[next], reset.data(), s.ResetLength[next]);
  std::atomic_signal_fence(std::memory_order_seq_cst);  // the bytes are in place before the switch
  s.ResetInUse = next;
}

void RestoreNow() {
  GuardState& s = State();
  if (!s.Armed) return;
  s.Armed = 0;
  if (s.Suspended) return;  // a child program has the terminal as the user had it
  const int inUse = s.ResetInUse;
  WriteAll(s.Fd, std::string_view(s.Reset[inUse], s.ResetLength[inUse]));
  tcsetattr(s.Fd, TCSADRAIN, &s.Saved);
}

void SetSuspended(bool suspended) { State().Suspended = suspended ? 1 : 0; }

int ResizeFd() { return State().ResizePipe[0]; }

void DrainResize() {
  int fd = State().ResizePipe[0];
  if (fd < 0) return;
  char buf[64];
  while (read(fd, buf, sizeof buf) > 0) {
  }
}

}  // namespace spw::terminal_guard
