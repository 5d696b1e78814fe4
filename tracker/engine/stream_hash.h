#pragma once
#include <cstddef>
#include <cstdint>

namespace spw {

// A 64-bit hash of a byte stream fed in pieces of any size: the same bytes give the same
// value however they were split. It ties a companion file to the exact bytes of its
// snapshot file; it is a check against stale and damaged files, not a cryptographic one.
// Four lanes take the stream's 8-byte words in turn, so that long inputs hash quickly.
class StreamHash {
 public:
  void Add(const void* bytes, size_t count);
  uint64_t Value() const;

 private:
  static constexpr size_t kLanes = 4;
  static constexpr size_t kBlockBytes = 8 * kLanes;
  void Block(const uint8_t* p);
  uint64_t lanes_[kLanes] = {0x243F6A8885A308D3ull, 0x13198A2E03707344ull, 0xA4093822299F31D0ull,
                             0x082EFA98EC4E6C89ull};
  uint64_t total_ = 0;                // bytes added
  uint8_t pending_[kBlockBytes] = {};  // the start of a block not yet complete
  size_t pendingCount_ = 0;
};

}  // namespace spw
