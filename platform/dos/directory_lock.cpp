#include "platform/dos/directory_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "platform/dos/dos_error.h"
#include "platform/dos/drive_system.h"

namespace spw {
namespace {

constexpr std::chrono::milliseconds kRetryStep{100};

}  // namespace

LockResult DirectoryLock::Take(const DriveSystem& drives, const std::string& dosFolder,
                               std::chrono::milliseconds patience) {
  if (Held()) return LockResult::Held;
  std::string host;
  if (drives.ResolvePath(dosFolder, host) != kDosOk) return LockResult::Unavailable;
  const int fd = open(host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return LockResult::Unavailable;
  const auto deadline = std::chrono::steady_clock::now() + patience;
  for (;;) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
      fd_ = fd;
      return LockResult::Held;
    }
    const bool held = errno == EWOULDBLOCK || errno == EINTR;
    if (!held || std::chrono::steady_clock::now() >= deadline) {
      close(fd);
      return held ? LockResult::Busy : LockResult::Unavailable;
    }
    std::this_thread::sleep_for(kRetryStep);
  }
}

void DirectoryLock::Release() {
  if (fd_ < 0) return;
  close(fd_);  // closing the only descriptor of the lock lets go of it
  fd_ = -1;
}

}  // namespace spw
