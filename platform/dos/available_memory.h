#pragma once
#include <cstdint>
#include <string_view>

namespace spw {

// The memory the host can still give the program, in bytes.
class MemoryGauge {
 public:
  virtual ~MemoryGauge() = default;
  virtual uint64_t AvailableBytes() const = 0;
};

// The host's estimate of the memory available for starting new work without swapping:
// MemAvailable of /proc/meminfo; 0 when it cannot be read.
class HostMemoryGauge : public MemoryGauge {
 public:
  uint64_t AvailableBytes() const override;
};

// Test double: a fixed figure.
class FixedMemoryGauge : public MemoryGauge {
 public:
  explicit FixedMemoryGauge(uint64_t bytes) : bytes_(bytes) {}
  uint64_t AvailableBytes() const override { return bytes_; }

 private:
  uint64_t bytes_;
};

// Has the program's threads share two heap pools instead of one each. A pool keeps the
// memory its threads freed (a walk's scratch space) for the rest of the run; with few pools
// that memory serves the work after the walk instead of adding to it. Called once, before
// any thread starts.
void ShareHeapPools();

// MemAvailable of a /proc/meminfo text ("MemAvailable:   123 kB") in bytes; 0 when the
// line is missing or malformed.
uint64_t MemAvailableBytes(std::string_view meminfo);

}  // namespace spw
