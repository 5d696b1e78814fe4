#pragma once
#include <cstddef>
#include <cstdint>

namespace spw {

// A 64-bit hash of a byte stream fed in pieces of any size: the same bytes give the same
// value however they were split. It ties a companion file to the exact bytes of its
// snapshot file; it is a check against stale and damaged files, not a cryptographic one.
class StreamHash {
 public:
  void Add(const void* bytes, size_t count);
  uint64_t Value() const;

 private:
  void Word(uint64_t w);
  uint64_t state_ = 0x243F6A8885A308D3ull;
  uint64_t total_ = 0;     // bytes added
  uint8_t pending_[8] = {};  // the start of a word not yet complete
  size_t pendingCount_ = 0;
};

}  // namespace spw
