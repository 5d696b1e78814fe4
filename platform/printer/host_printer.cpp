#include "platform/printer/host_printer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "platform/printer/child_process.h"
#include "platform/printer/lp_queue.h"
#include "platform/printer/shell_command.h"
#include "platform/printer/sigpipe_blocked.h"

namespace spw {
namespace {

constexpr int kLpstatTimeoutMs = 10000;
constexpr char kCLocale[] = "LC_ALL=C";
constexpr mode_t kNewFileMode = 0666;

std::string WorkingDirectory() {
  char buf[PATH_MAX];
  return getcwd(buf, sizeof buf) ? buf : "";
}

std::string ParentDirectory(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// A file that exists opens for writing (without waiting on a device or a FIFO); one that
// does not can be made in its folder.
bool FileWritable(const std::string& path) {
  const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd >= 0) {
    close(fd);
    return true;
  }
  if (errno != ENOENT) return false;
  const std::string dir = ParentDirectory(path);
  struct stat st {};
  return stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && access(dir.c_str(), W_OK | X_OK) == 0;
}

bool WriteAll(int fd, std::string_view bytes) {
  const SigpipeBlocked sigpipeBlocked;
  while (!bytes.empty()) {
    const ssize_t put = write(fd, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(put));
  }
  return true;
}

}  // namespace

HostPrinter::HostPrinter(const Environment& env)
    : target_(Lpt1FromEnvironment(env, WorkingDirectory())),
      searchPath_(SearchPathOrDefault(env.EnvValue("PATH"))) {}

HostPrinter::~HostPrinter() { CloseJob(); }

uint8_t HostPrinter::PrinterStatus(int port) {
  if (port != kLpt1) return OtherPortStatus(port);
  bool writable = false;
  if (target_.Kind == Lpt1Kind::kFile) writable = FileWritable(target_.Path);
  if (target_.Kind == Lpt1Kind::kPipe) writable = CommandRuns();
  return writable ? kPrinterOnline : kPrinterOffline;
}

// The command's program exists; for lp, its queue also accepts jobs.
bool HostPrinter::CommandRuns() {
  const std::vector<std::string> words = CommandWords(target_.Command);
  const size_t programWord = ProgramWordIndex(words);
  if (programWord == words.size() || FindExecutable(words[programWord], searchPath_).empty()) return false;
  const std::optional<LpQueue> queue = LpQueueOf(words);
  return !queue || LpQueueAccepts(*queue);
}

// lpstat runs with the command's own settings, in the C locale whose answers it reads. A
// queue found accepting jobs is not asked again; a refusal is, so that trying again can
// succeed once the queue takes jobs.
bool HostPrinter::LpQueueAccepts(const LpQueue& queue) {
  if (!queueAccepts_) {
    const std::string lpstat = FindExecutable(LpstatBeside(queue.Program), searchPath_);
    std::vector<std::string> settings = queue.Settings;
    settings.push_back(kCLocale);
    queueAccepts_ = !lpstat.empty() &&
                    QueueAcceptsJobs(CaptureOutput(lpstat, LpstatArguments(queue), settings, kLpstatTimeoutMs), queue);
  }
  const bool accepts = *queueAccepts_;
  if (!accepts) queueAccepts_.reset();
  return accepts;
}

PrintResult HostPrinter::OpenJob() {
  if (target_.Kind == Lpt1Kind::kNone) return PrintResult::kNoPrinter;
  if (fd_ >= 0) return PrintResult::kOpenFailed;
  writeFailed_ = false;
  if (target_.Kind == Lpt1Kind::kFile) {
    fd_ = open(target_.Path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY | O_CLOEXEC, kNewFileMode);
  } else {
    const PipeChild pipe = StartPipeCommand(target_.Command);
    fd_ = pipe.Fd;
    child_ = pipe.Pid;
  }
  return fd_ >= 0 ? PrintResult::kOk : PrintResult::kOpenFailed;
}

PrintResult HostPrinter::Write(std::string_view bytes) {
  if (fd_ < 0 || writeFailed_) return PrintResult::kWriteFailed;
  writeFailed_ = !WriteAll(fd_, bytes);
  return writeFailed_ ? PrintResult::kWriteFailed : PrintResult::kOk;
}

PrintResult HostPrinter::CloseJob() {
  if (fd_ < 0) return PrintResult::kOk;
  bool taken = close(fd_) == 0;
  fd_ = -1;
  if (child_ > 0) taken = WaitExitedCleanly(child_) && taken;
  child_ = -1;
  if (writeFailed_) return PrintResult::kWriteFailed;
  return taken ? PrintResult::kOk : PrintResult::kJobFailed;
}

}  // namespace spw
