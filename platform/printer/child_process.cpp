#include "platform/printer/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

extern char** environ;

namespace spw {
namespace {

constexpr char kShell[] = "/bin/sh";
constexpr char kNullDevice[] = "/dev/null";
constexpr int kExecFailedStatus = 127;
constexpr size_t kReadChunk = 4096;

// In the child between fork and exec: SIGPIPE back to its default, so a command behind a
// closed pipe ends as it would from a shell. Only async-signal-safe calls.
void RestoreSigpipe() {
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(SIGPIPE, &dfl, nullptr);
}

// In the child: fd 0 from input, fds 1 and 2 to output and errors (-1: /dev/null).
void SetUpStandardFiles(int input, int output, int errors) {
  const int null = open(kNullDevice, O_RDWR);
  dup2(input < 0 ? null : input, STDIN_FILENO);
  dup2(output < 0 ? null : output, STDOUT_FILENO);
  dup2(errors < 0 ? null : errors, STDERR_FILENO);
  if (null > STDERR_FILENO) close(null);
}

// The variable name of a NAME=VALUE entry, with its "=".
std::string NameOf(const std::string& entry) { return entry.substr(0, entry.find('=') + 1); }

// The process's environment with each setting in turn replacing a variable of its name or
// joining them.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& settings) {
  std::vector<std::string> vars;
  for (char** var = environ; *var != nullptr; ++var) vars.emplace_back(*var);
  for (const std::string& setting : settings) {
    const std::string name = NameOf(setting);
    std::erase_if(vars, [&](const std::string& var) { return NameOf(var) == name; });
    vars.push_back(setting);
  }
  return vars;
}

std::vector<char*> PointersTo(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Reads the pipe until its end or the deadline; false when the deadline came first.
bool ReadUntilEnd(int fd, int timeoutMs, std::string& out) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  char chunk[kReadChunk];
  while (true) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    const int ready = poll(&p, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    const ssize_t got = read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return true;
    out.append(chunk, static_cast<size_t>(got));
  }
}

}  // namespace

PipeChild StartPipeCommand(const std::string& command) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    RestoreSigpipe();
    SetUpStandardFiles(ends[0], -1, -1);
    execl(kShell, "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(kExecFailedStatus);
  }
  close(ends[0]);
  if (pid < 0) {
    close(ends[1]);
    return {};
  }
  return {pid, ends[1]};
}

bool WaitExitedCleanly(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string CaptureOutput(const std::string& path, const std::vector<std::string>& args,
                          const std::vector<std::string>& settings, int timeoutMs) {
  std::vector<std::string> argStrings{path};
  argStrings.insert(argStrings.end(), args.begin(), args.end());
  std::vector<std::string> envStrings = EnvironmentWith(settings);
  const std::vector<char*> argv = PointersTo(argStrings);
  const std::vector<char*> envp = PointersTo(envStrings);

  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return "";
  const pid_t pid = fork();
  if (pid == 0) {
    RestoreSigpipe();
    SetUpStandardFiles(-1, ends[1], -1);
    execve(path.c_str(), argv.data(), envp.data());
    _exit(kExecFailedStatus);
  }
  close(ends[1]);
  std::string out;
  if (pid > 0 && !ReadUntilEnd(ends[0], timeoutMs, out)) kill(pid, SIGKILL);
  close(ends[0]);
  if (pid > 0) WaitExitedCleanly(pid);
  return out;
}

}  // namespace spw
