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

// Bytes a signal handler writes, in two slots: Set fills the one not in use, then switches,
// so a handler meanwhile writes the old or the new bytes, never a mix.
struct SignalBytes {
  char Text[2][kResetMax] = {};
  size_t Length[2] = {0, 0};
  volatile sig_atomic_t InUse = 0;

  void Set(const std::string& bytes) {
    const int next = 1 - InUse;
    Length[next] = std::min(bytes.size(), kResetMax);
    std::memcpy(Text[next], bytes.data(), Length[next]);
    std::atomic_signal_fence(std::memory_order_seq_cst);  // the bytes are in place before the switch
    InUse = next;
  }
  void WriteTo(int fd) const {
    const int inUse = InUse;
    WriteAll(fd, std::string_view(Text[inUse], Length[inUse]));
  }
};

// The one process-wide record the signal handlers read (see the header).
struct GuardState {
  volatile sig_atomic_t Armed = 0;
  volatile sig_atomic_t Suspended = 0;
  volatile sig_atomic_t RedrawWanted = 0;
  int Fd = -1;
  termios Saved{};
  termios Raw{};
  volatile sig_atomic_t HaveTakeBack = 0;
  SignalBytes Reset;
  SignalBytes TakeBack;
  int ResizePipe[2] = {-1, -1};
  bool HandlersInstalled = false;
};

GuardState& State() {
  static GuardState state;
  return state;
}

void WakeWaiter(GuardState& s) {
  if (s.ResizePipe[1] >= 0) {
    char b = 1;
    ssize_t ignored = write(s.ResizePipe[1], &b, 1);
    (void)ignored;
  }
}

void OnStop(int);

void InstallStopHandler() {
  struct sigaction sa {};
  sigemptyset(&sa.sa_mask);
  sa.sa_handler = OnStop;
  sigaction(SIGTSTP, &sa, nullptr);
}

// SIGTSTP: the terminal goes back to the shell, the process stops with the default action,
// and once continued takes the terminal again. While a child program has the terminal the
// process just stops.
void OnStop(int) {
  const int savedErrno = errno;
  GuardState& s = State();
  const bool held = s.Armed && !s.Suspended;
  if (held) {
    s.Reset.WriteTo(s.Fd);
    tcsetattr(s.Fd, TCSADRAIN, &s.Saved);
  }
  signal(SIGTSTP, SIG_DFL);
  sigset_t stop, before;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  raise(SIGTSTP);                                // pending: blocked inside this handler
  sigprocmask(SIG_UNBLOCK, &stop, &before);      // the process stops here until SIGCONT
  sigprocmask(SIG_SETMASK, &before, nullptr);
  InstallStopHandler();
  if (held && s.Armed && !s.Suspended && s.HaveTakeBack) {
    tcsetattr(s.Fd, TCSADRAIN, &s.Raw);
    s.TakeBack.WriteTo(s.Fd);
    s.RedrawWanted = 1;
    WakeWaiter(s);
  }
  errno = savedErrno;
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
  WakeWaiter(State());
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
  InstallStopHandler();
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

void SetReset(const std::string& reset) { State().Reset.Set(reset); }

void SetTakeBack(const termios& raw, const std::string& setup) {
  GuardState& s = State();
  s.HaveTakeBack = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  s.Raw = raw;
  s.TakeBack.Set(setup);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  s.HaveTakeBack = 1;
}

bool TakeRedraw() {
  GuardState& s = State();
  if (!s.RedrawWanted) return false;
  s.RedrawWanted = 0;
  return true;
}

void RestoreNow() {
  GuardState& s = State();
  if (!s.Armed) return;
  s.Armed = 0;
  if (s.Suspended) return;  // a child program has the terminal as the user had it
  s.Reset.WriteTo(s.Fd);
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
