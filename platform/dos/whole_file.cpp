#include "platform/dos/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace spw {

WholeFile::~WholeFile() {
  if (fd_ >= 0 && !standardOutput_) {
    close(fd_);
    unlink(work_.c_str());
  }
}

bool WholeFile::Fail() {
  reason_ = std::strerror(errno);
  return false;
}

bool WholeFile::Open(const std::string& hostPath) {
  path_ = hostPath;
  if (hostPath == "-") {
    standardOutput_ = true;
    fd_ = STDOUT_FILENO;
    return true;
  }
  work_ = hostPath + ".NEW";
  struct stat old {};
  if (lstat(work_.c_str(), &old) == 0 && !S_ISDIR(old.st_mode)) unlink(work_.c_str());  // left by a stopped run
  fd_ = open(work_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd_ < 0) return Fail();
  struct stat st {};
  if (fstat(fd_, &st) == 0) {
    device_ = static_cast<uint64_t>(st.st_dev);
    inode_ = static_cast<uint64_t>(st.st_ino);
  }
  return true;
}

bool WholeFile::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return Fail();
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

bool WholeFile::Commit() {
  if (standardOutput_) return true;
  if (fsync(fd_) != 0) return Fail();
  const int closed = close(fd_);
  fd_ = -1;
  if (closed != 0 || rename(work_.c_str(), path_.c_str()) != 0) {
    const bool ok = Fail();
    unlink(work_.c_str());
    return ok;
  }
  return true;
}

}  // namespace spw

namespace spw {

bool ReadWholeFile(const std::string& hostPath, std::string& out, std::string& reason) {
  out.clear();
  const bool standardInput = hostPath == "-";
  const int fd = standardInput ? STDIN_FILENO : open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    reason = std::strerror(errno);
    return false;
  }
  struct stat st {};
  bool ok = fstat(fd, &st) == 0;
  if (ok && S_ISDIR(st.st_mode)) {
    errno = EISDIR;
    ok = false;
  }
  if (ok && S_ISREG(st.st_mode)) out.reserve(static_cast<size_t>(st.st_size));
  char buffer[1 << 16];
  while (ok) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    out.append(buffer, static_cast<size_t>(n));
  }
  if (!ok) reason = std::strerror(errno);
  if (!standardInput) close(fd);
  return ok;
}

}  // namespace spw
