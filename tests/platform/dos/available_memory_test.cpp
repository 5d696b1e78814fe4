#include "platform/dos/available_memory.h"

#include <gtest/gtest.h>

#include <vector>

namespace spw {
namespace {

TEST(AvailableMemoryTest, ReadsMemAvailableInBytes) {
  struct Case {
    const char* name;
    const char* text;
    uint64_t bytes;
  };
  const std::vector<Case> cases = {
      {"usual", "MemTotal:       16303412 kB\nMemFree:  100 kB\nMemAvailable:   12000000 kB\n", 12000000ull * 1024},
      {"last line without end", "MemAvailable: 7 kB", 7168},
      {"no unit", "MemAvailable: 4096\n", 4096},
      {"missing", "MemTotal: 1 kB\nMemFree: 1 kB\n", 0},
      {"not a number", "MemAvailable: lots kB\n", 0},
      {"unknown unit", "MemAvailable: 5 MB\n", 0},
      {"overflows", "MemAvailable: 99999999999999999999 kB\n", 0},
      {"prefix of another key", "XMemAvailable: 5 kB\n", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(MemAvailableBytes(c.text), c.bytes) << c.name;
}

TEST(AvailableMemoryTest, HostFigureIsReadable) { EXPECT_GT(HostMemoryGauge().AvailableBytes(), 0u); }

}  // namespace
}  // namespace spw
