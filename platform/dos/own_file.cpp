#include "platform/dos/own_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/dos/dos_error.h"

namespace spw {
namespace {

constexpr mode_t kOwnFileMode = 0600;
constexpr int kNoFollow = O_NOFOLLOW | O_CLOEXEC;

int CreateError(int err) {
  const int code = DosErrorFromErrno(err);
  return code == kDosFileNotFound ? kDosPathNotFound : code;
}

// A descriptor opened without blocking (a pipe in the file's place would block an open
// for reading) is kept only when it is a regular file, and then made blocking.
int KeepRegular(int opened, int& fd) {
  struct stat st {};
  if (fstat(opened, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(opened);
    return kDosAccessDenied;
  }
  fcntl(opened, F_SETFL, fcntl(opened, F_GETFL) & ~O_NONBLOCK);
  fd = opened;
  return kDosOk;
}

int OpenError(int err) { return err == ELOOP ? kDosAccessDenied : DosErrorFromErrno(err); }

}  // namespace

DosError OpenOwnFile(const std::string& hostPath, int accessFlags, int& fd) {
  const int opened = open(hostPath.c_str(), accessFlags | kNoFollow | O_NONBLOCK);
  if (opened < 0) return OpenError(errno);
  return KeepRegular(opened, fd);
}

DosError CreateOwnFile(const std::string& hostPath, int& fd) {
  std::vector<char> work(hostPath.begin(), hostPath.end());
  const char suffix[] = ".XXXXXX";
  work.insert(work.end(), suffix, suffix + sizeof suffix);  // with its terminating zero
  const int created = mkostemp(work.data(), O_CLOEXEC);  // mode 0600, never an existing name
  if (created < 0) return CreateError(errno);
  fchmod(created, kOwnFileMode);
  if (rename(work.data(), hostPath.c_str()) != 0) {
    const int err = errno;
    unlink(work.data());
    close(created);
    return CreateError(err);
  }
  fd = created;
  return kDosOk;
}

DosError OpenOrCreateOwnFile(const std::string& hostPath, int& fd) {
  for (;;) {
    const int opened = open(hostPath.c_str(), O_RDWR | kNoFollow | O_NONBLOCK);
    if (opened >= 0) return KeepRegular(opened, fd);
    if (errno != ENOENT) return OpenError(errno);
    const int created = open(hostPath.c_str(), O_RDWR | O_CREAT | O_EXCL | kNoFollow, kOwnFileMode);
    if (created >= 0) {
      fd = created;
      return kDosOk;
    }
    if (errno != EEXIST) return CreateError(errno);
    // Made by another process meanwhile: open that one.
  }
}

}  // namespace spw
