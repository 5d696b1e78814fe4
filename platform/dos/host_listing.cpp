#include "platform/dos/host_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/dos/dir_handle.h"
#include "platform/dos/dos_error.h"

namespace spw {

namespace {

constexpr uint64_t kBlockBytes = 512;  // st_blocks counts these

void Describe(const struct stat& st, HostListEntry& out) {
  out.Known = true;
  out.Kind = S_ISDIR(st.st_mode) ? HostEntryKind::Directory
             : S_ISREG(st.st_mode) ? HostEntryKind::Regular
                                   : HostEntryKind::Other;
  out.Size = st.st_size > 0 ? static_cast<uint64_t>(st.st_size) : 0;
  out.DiskBytes = st.st_blocks > 0 ? static_cast<uint64_t>(st.st_blocks) * kBlockBytes : 0;
  out.Device = static_cast<uint64_t>(st.st_dev);
  out.Inode = static_cast<uint64_t>(st.st_ino);
  out.Links = static_cast<uint64_t>(st.st_nlink);
  out.ModTime = static_cast<int64_t>(st.st_mtime);
}

bool IsDot(const char* name) { return name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)); }

}  // namespace

int StatOpenDirectory(const DirHandle& dir, HostListEntry& out) {
  out = HostListEntry{};
  struct stat st {};
  if (!dir.IsOpen()) return kDosBadHandle;
  if (fstat(dir.Fd(), &st) != 0) return DosErrorFromErrno(errno);
  Describe(st, out);
  return kDosOk;
}

int ListHostEntries(const DirHandle& dir, std::vector<HostListEntry>& out) {
  out.clear();
  if (!dir.IsOpen()) return kDosBadHandle;
  const int fd = fcntl(dir.Fd(), F_DUPFD_CLOEXEC, 0);
  if (fd < 0) return DosErrorFromErrno(errno);
  DIR* stream = fdopendir(fd);
  if (stream == nullptr) {
    const int err = errno;
    close(fd);
    return DosErrorFromErrno(err);
  }
  rewinddir(stream);
  int code = kDosOk;
  for (;;) {
    errno = 0;
    const dirent* d = readdir(stream);
    if (d == nullptr) {
      if (errno != 0) code = DosErrorFromErrno(errno);
      break;
    }
    if (IsDot(d->d_name)) continue;
    HostListEntry& e = out.emplace_back();
    e.Name = d->d_name;
    struct stat st {};
    if (fstatat(dir.Fd(), d->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0) Describe(st, e);
  }
  closedir(stream);
  return code;
}

}  // namespace spw
