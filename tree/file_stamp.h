#pragma once
#include <cstdint>

namespace spw {

class DosFile;

// The stamp hash of an open file's bytes from offset on to its end: 0, or the DOS error.
int StampOfFile(DosFile& file, uint64_t offset, uint64_t& hash);

}  // namespace spw
