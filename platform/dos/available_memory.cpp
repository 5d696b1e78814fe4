#include "platform/dos/available_memory.h"

#include <malloc.h>

#include <fstream>
#include <limits>
#include <sstream>
#include <string>

namespace spw {

namespace {

constexpr std::string_view kMemAvailableKey = "MemAvailable:";
constexpr uint64_t kKibibyte = 1024;

}  // namespace

uint64_t MemAvailableBytes(std::string_view meminfo) {
  size_t at = 0;
  while (at < meminfo.size()) {
    size_t end = meminfo.find('\n', at);
    if (end == std::string_view::npos) end = meminfo.size();
    std::string_view line = meminfo.substr(at, end - at);
    at = end + 1;
    if (line.substr(0, kMemAvailableKey.size()) != kMemAvailableKey) continue;
    line.remove_prefix(kMemAvailableKey.size());
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    uint64_t value = 0;
    size_t digits = 0;
    for (; digits < line.size() && line[digits] >= '0' && line[digits] <= '9'; ++digits) {
      const uint64_t d = static_cast<uint64_t>(line[digits] - '0');
      if (value > (std::numeric_limits<uint64_t>::max() - d) / 10) return 0;
      value = value * 10 + d;
    }
    if (digits == 0) return 0;
    std::string_view unit = line.substr(digits);
    while (!unit.empty() && unit.front() == ' ') unit.remove_prefix(1);
    if (unit.empty()) return value;
    if (unit != "kB" || value > std::numeric_limits<uint64_t>::max() / kKibibyte) return 0;
    return value * kKibibyte;
  }
  return 0;
}

uint64_t HostMemoryGauge::AvailableBytes() const {
  std::ifstream in("/proc/meminfo");
  if (!in) return 0;
  std::ostringstream text;
  text << in.rdbuf();
  return MemAvailableBytes(text.str());
}

namespace {
constexpr int kHeapPools = 2;
}  // namespace

void ShareHeapPools() { mallopt(M_ARENA_MAX, kHeapPools); }

}  // namespace spw
