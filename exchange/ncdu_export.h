#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace spw {

// The metadata object at the head of an export.
struct ExportMetadata {
  std::string ProgramName;
  std::string ProgramVersion;
  int64_t Timestamp = 0;  // seconds since 1970, when the export was made
};

// What an export held.
struct ExportCounts {
  uint64_t Directories = 0;
  uint64_t Files = 0;          // every entry that is not a directory
  uint64_t Unreadable = 0;     // directories marked read_error
};

// Where the export's text goes, piece by piece; returns 0 or the DOS error of the write.
using ExportWriter = std::function<int(std::string_view)>;

// An entry the walk leaves out (the export's own work file): device and inode.
struct LeftOutEntry {
  uint64_t Device = 0;
  uint64_t Inode = 0;
};

struct ExportResult {
  int Code = 0;          // 0, or the DOS error that ended the export
  bool RootFailed = false;  // the code is the root's (it could not be opened), else the writer's
  ExportCounts Counts;
};

// Walks the host directory rootHost (the root may be reached through a link; below it no
// link is followed and no other file system entered) and writes it in the JSON export
// format the disk-usage tools share: [1, 2, metadata, root], where a directory is an array
// of its own object followed by its entries (arrays for directories, objects for the rest)
// in the order the file system lists them. Each object holds name, asize (apparent size),
// dsize (blocks in use), ino, hlnkc and nlink for entries of more than one link, notreg for
// what is neither a file nor a directory, mtime, dev on the root and "excluded":"othfs" on
// a mount point (not entered), read_error on a directory that could not be read. The root's
// name is its host path. Names are the host's bytes; quotes, backslashes and control
// characters escaped. Depth is not limited, and only a few directories are open at a time.
ExportResult WriteNcduExport(const std::string& rootHost, const ExportMetadata& meta, const LeftOutEntry& leftOut,
                             const ExportWriter& write);

}  // namespace spw
