#include "platform/dos/launcher.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/dos/dos_error.h"
#include "platform/dos/environment.h"

namespace spw {
namespace {

constexpr int kSignalExitBase = 128;

bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The file to execute: the name itself when it holds a "/", else the first PATH entry
// holding an executable file of that name (or, failing that, a non-executable one, so the
// caller learns 5 rather than 2).
int FindProgram(const std::string& program, std::string& path) {
  if (program.empty()) return kDosFileNotFound;
  if (program.find('/') != std::string::npos) {
    if (!IsRegularFile(program)) return kDosFileNotFound;
    path = program;
    return access(program.c_str(), X_OK) == 0 ? kDosOk : kDosAccessDenied;
  }
  const char* searchPath = std::getenv("PATH");
  std::string denied;
  for (const std::string& dir : SplitSearchPath(searchPath ? searchPath : "/usr/bin:/bin")) {
    const std::string candidate = dir + "/" + program;
    if (!IsRegularFile(candidate)) continue;
    if (access(candidate.c_str(), X_OK) == 0) {
      path = candidate;
      return kDosOk;
    }
    if (denied.empty()) denied = candidate;
  }
  return denied.empty() ? kDosFileNotFound : kDosAccessDenied;
}

// While the child runs, Ctrl+C and Ctrl+\ at the terminal are the child's: the waiting
// program ignores them (as system() does) and the child gets the dispositions back.
class InterruptsIgnored {
 public:
  InterruptsIgnored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &savedInt_);
    sigaction(SIGQUIT, &ignore, &savedQuit_);
  }
  ~InterruptsIgnored() { Restore(); }
  void Restore() const {
    sigaction(SIGINT, &savedInt_, nullptr);
    sigaction(SIGQUIT, &savedQuit_, nullptr);
  }

 private:
  struct sigaction savedInt_ {};
  struct sigaction savedQuit_ {};
};

}  // namespace

DosError HostLauncher::Run(const std::string& program, const std::vector<std::string>& args,
                      int& exitCode) {
  return RunIn(-1, program, args, exitCode);
}

DosError HostLauncher::RunIn(int dirFd, const std::string& program, const std::vector<std::string>& args,
                        int& exitCode) {
  std::string path;
  if (int err = FindProgram(program, path)) return err;

  // Everything the child needs is prepared before fork: it only execs or reports.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return DosErrorFromErrno(errno);
  const InterruptsIgnored interrupts;
  const pid_t child = fork();
  if (child < 0) {
    const int err = errno;
    close(report[0]);
    close(report[1]);
    return err == ENOMEM || err == EAGAIN ? kDosNotEnoughMemory : DosErrorFromErrno(err);
  }
  if (child == 0) {
    close(report[0]);
    interrupts.Restore();  // handlers become defaults across exec
    if (dirFd >= 0 && fchdir(dirFd) != 0) {
      const int err = errno;
      ssize_t ignored = write(report[1], &err, sizeof err);
      (void)ignored;
      _exit(127);
    }
    execv(path.c_str(), argv.data());
    const int err = errno;
    ssize_t ignored = write(report[1], &err, sizeof err);
    (void)ignored;
    _exit(127);
  }
  close(report[1]);
  int execError = 0;
  ssize_t got;
  do {
    got = read(report[0], &execError, sizeof execError);
  } while (got < 0 && errno == EINTR);
  close(report[0]);

  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return DosErrorFromErrno(errno);
  }
  if (got == static_cast<ssize_t>(sizeof execError)) {
    if (execError == ENOENT) return kDosFileNotFound;
    if (execError == ENOMEM || execError == E2BIG) return kDosNotEnoughMemory;
    return kDosAccessDenied;
  }
  exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : kSignalExitBase + WTERMSIG(status);
  return kDosOk;
}

}  // namespace spw
