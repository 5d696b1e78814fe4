#pragma once
#include <cstdint>

namespace spw {

// The block counts of a file system as statvfs gives them.
struct FileSystemBlocks {
  uint64_t Total = 0;         // f_blocks
  uint64_t Free = 0;          // f_bfree, reserved blocks included
  uint64_t Available = 0;     // f_bavail, what the user may fill
  uint64_t FragmentSize = 0;  // f_frsize, bytes per block
};

// The disk figures a drive shows, in bytes: the size is the blocks in use plus the blocks
// available to the user, so that size - free is what is in use (as df counts it) and the
// blocks kept back for the system count in neither. Saturated at the largest 64-bit value.
struct DiskFigures {
  uint64_t Size = 0;
  uint64_t Free = 0;
};
DiskFigures DiskFiguresOf(const FileSystemBlocks& blocks);

}  // namespace spw
