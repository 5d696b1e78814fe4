#include "platform/dos/dir_handle.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos/dos_error.h"

namespace spw {

namespace {

constexpr int kDirFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

int OpenError(int err) {
  return err == ENOENT || err == ENOTDIR || err == ELOOP ? kDosPathNotFound : DosErrorFromErrno(err);
}

}  // namespace

int DirHandle::Take(int fd) {
  if (fd < 0) return OpenError(errno);
  struct stat st {};
  if (fstat(fd, &st) != 0) {
    const int err = errno;
    close(fd);
    return OpenError(err);
  }
  fd_ = fd;
  device_ = static_cast<uint64_t>(st.st_dev);
  inode_ = static_cast<uint64_t>(st.st_ino);
  return kDosOk;
}

DosError DirHandle::OpenRoot(const std::string& hostDir) {
  Close();
  return Take(open(hostDir.c_str(), kDirFlags));
}

DosError DirHandle::OpenChild(const DirHandle& parent, const std::string& hostName) {
  Close();
  if (!parent.IsOpen()) return kDosBadHandle;
  return Take(openat(parent.fd_, hostName.c_str(), kDirFlags | O_NOFOLLOW));
}

DosError DirHandle::OpenBelow(const std::string& hostRoot, const std::string& relative) {
  Close();
  int fd = open(hostRoot.c_str(), kDirFlags);
  size_t start = 0;
  while (fd >= 0 && start < relative.size()) {
    size_t end = relative.find('/', start);
    if (end == std::string::npos) end = relative.size();
    const std::string name = relative.substr(start, end - start);
    start = end + 1;
    if (name.empty()) continue;
    const int next = openat(fd, name.c_str(), kDirFlags | O_NOFOLLOW);
    const int err = errno;
    close(fd);
    fd = next;
    errno = err;
  }
  return Take(fd);
}

DosError DirHandle::OpenSame(const DirHandle& other) {
  Close();
  if (!other.IsOpen()) return kDosBadHandle;
  return Take(openat(other.fd_, ".", kDirFlags));
}

bool DirHandle::ReopenAsParentOf(const DirHandle& child) {
  if (fd_ >= 0 || !child.IsOpen()) return false;
  const uint64_t device = device_, inode = inode_;
  if (Take(openat(child.fd_, "..", kDirFlags)) != kDosOk) return false;
  if (device_ == device && inode_ == inode) return true;
  Close();
  return false;
}

void DirHandle::Close() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

}  // namespace spw
