#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos/dir_kind.h"
#include "platform/dos/dos_error.h"

namespace spw {

class DirHandle;
class DriveSystem;
struct DirEntry;

// A seam in front of the disk for the directory reads (dir_search.h) and for the read-only
// attribute of files (dos_file.h). The programs install none: they read the disk itself.
// Tests install a decorator that shows a volume Linux cannot make (attribute bytes, volume
// labels, given sizes and time stamps, folders that fail), built on ReadDiskDirectory.
class DirectoryReader {
 public:
  virtual ~DirectoryReader() = default;
  // As ReadDirectory: through the handle when dir is given, else by the host path; hostDir
  // has no trailing "/".
  virtual DosError Read(const DriveSystem& drives, const DirHandle* dir, const std::string& hostDir, DirKind kind,
                   const std::string& pattern, uint8_t mask, std::vector<DirEntry>& out) const = 0;
  // The attribute byte the entry at the host path has in place of the host's, if any.
  virtual std::optional<uint8_t> AttributeOf(const std::string& hostPath) const = 0;
};

}  // namespace spw
