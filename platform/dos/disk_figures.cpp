#include "platform/dos/disk_figures.h"

namespace spw {
namespace {

uint64_t SaturatedBytes(uint64_t blocks, uint64_t blockSize) {
  uint64_t bytes = 0;
  return __builtin_mul_overflow(blocks, blockSize, &bytes) ? UINT64_MAX : bytes;
}

uint64_t SaturatedSum(uint64_t a, uint64_t b) {
  uint64_t sum = 0;
  return __builtin_add_overflow(a, b, &sum) ? UINT64_MAX : sum;
}

}  // namespace

DiskFigures DiskFiguresOf(const FileSystemBlocks& blocks) {
  const uint64_t used = blocks.Total > blocks.Free ? blocks.Total - blocks.Free : 0;
  DiskFigures figures;
  figures.Size = SaturatedBytes(SaturatedSum(used, blocks.Available), blocks.FragmentSize);
  figures.Free = SaturatedBytes(blocks.Available, blocks.FragmentSize);
  return figures;
}

}  // namespace spw
