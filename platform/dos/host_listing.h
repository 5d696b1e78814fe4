#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace spw {

class DirHandle;

// What an entry of a host directory is.
enum class HostEntryKind { Directory, Regular, Other };

// One entry of a host directory with its status as the file system gives it (a link is the
// link itself): the host's own name, bytes as they are.
struct HostListEntry {
  std::string Name;
  HostEntryKind Kind = HostEntryKind::Other;
  bool Known = false;        // its status could be read (false: vanished or denied meanwhile)
  uint64_t Size = 0;         // apparent size (st_size)
  uint64_t DiskBytes = 0;    // blocks in use, in bytes (st_blocks x 512)
  uint64_t Device = 0;
  uint64_t Inode = 0;
  uint64_t Links = 1;
  int64_t ModTime = 0;       // seconds since 1970
};

// The status of the open directory itself, its name left empty. 0, or the DOS error.
int StatOpenDirectory(const DirHandle& dir, HostListEntry& out);

// Every entry of the open directory (not "." and ".."), in the order the file system
// lists them, each with its status. The handle is read from its start. 0, or the DOS error
// of the directory (5 unreadable); out then holds what was read before the error.
int ListHostEntries(const DirHandle& dir, std::vector<HostListEntry>& out);

}  // namespace spw
