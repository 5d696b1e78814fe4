#include "platform/dos/own_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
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

void DeleteLeftCreations(const std::string& hostFolder, const std::string& prefix) {
  DIR* dir = opendir(hostFolder.c_str());
  if (dir == nullptr) return;
  const int fd = dirfd(dir);
  while (const dirent* e = readdir(dir)) {
    const std::string name = e->d_name;
    constexpr size_t kSuffix = 7;  // ".XXXXXX"
    if (name.size() <= prefix.size() + kSuffix || name.compare(0, prefix.size(), prefix) != 0) continue;
    const size_t dot = name.size() - kSuffix;
    if (name[dot] != '.' || name.find('.') == dot) continue;
    bool random = true;
    for (size_t i = dot + 1; i < name.size(); ++i) random = random && std::isalnum(static_cast<unsigned char>(name[i]));
    struct stat st {};
    if (random && fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
      unlinkat(fd, name.c_str(), 0);
  }
  closedir(dir);
}

}  // namespace spw
