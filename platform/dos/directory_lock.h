#pragma once
#include <chrono>
#include <string>

namespace spw {

class DriveSystem;

enum class LockResult {
  Held,         // this process holds the folder now
  Busy,         // another process held it all the while
  Unavailable,  // the folder cannot be locked (missing, unreadable, a file system without locks)
};

// How long a run waits for another run to let go of a data directory.
inline constexpr std::chrono::milliseconds kLockPatience{3000};
// The exit code of a run that finds its data directory held by another (EX_TEMPFAIL).
inline constexpr int kLockBusyExitCode = 75;

// An exclusive lock (flock) on a folder, the data directory of a build or a run: held from
// Take until Release, destruction or the end of the process, and shared by every program
// that locks the same folder. Locking the folder itself leaves no file behind.
class DirectoryLock {
 public:
  DirectoryLock() = default;
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;
  ~DirectoryLock() { Release(); }

  // Locks the DOS folder; while another process holds it, tries again for up to patience.
  LockResult Take(const DriveSystem& drives, const std::string& dosFolder, std::chrono::milliseconds patience);
  bool Held() const { return fd_ >= 0; }
  void Release();

 private:
  int fd_ = -1;
};

}  // namespace spw
