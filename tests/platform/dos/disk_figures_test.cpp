#include "platform/dos/disk_figures.h"

#include <gtest/gtest.h>

namespace spw {
namespace {

TEST(DiskFigures, ReservedBlocksCountAsNeitherUsedNorFree) {
  const struct {
    const char* name;
    FileSystemBlocks blocks;
    uint64_t size, free;
  } cases[] = {
      // 1000 blocks, 300 free of which 50 kept back: 700 in use, 250 for the user.
      {"reserved blocks", {1000, 300, 250, 4096}, 950 * 4096ull, 250 * 4096ull},
      {"nothing reserved", {1000, 300, 300, 512}, 1000 * 512ull, 300 * 512ull},
      {"full for the user", {1000, 50, 0, 1024}, 950 * 1024ull, 0},
      {"empty file system", {0, 0, 0, 4096}, 0, 0},
      {"more free than blocks (bad report)", {10, 20, 20, 100}, 2000, 2000},
      {"past 64 bits saturates", {UINT64_MAX / 2, 0, UINT64_MAX / 2, 8}, UINT64_MAX, UINT64_MAX},
  };
  for (const auto& c : cases) {
    const DiskFigures figures = DiskFiguresOf(c.blocks);
    EXPECT_EQ(figures.Size, c.size) << c.name;
    EXPECT_EQ(figures.Free, c.free) << c.name;
  }
}

}  // namespace
}  // namespace spw
