#include "tracker/engine/stream_hash.h"

#include <bit>
#include <cstring>

namespace spw {

namespace {

constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
constexpr uint64_t kFinalMultiplier = 0xFF51AFD7ED558CCDull;

uint64_t LittleEndianWord(const uint8_t* p) {
  uint64_t w = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&w, p, sizeof w);
  } else {
    for (int i = 7; i >= 0; --i) w = (w << 8) | p[i];
  }
  return w;
}

uint64_t RotateLeft(uint64_t v, int by) { return (v << by) | (v >> (64 - by)); }

uint64_t Mix(uint64_t state, uint64_t word) { return RotateLeft((state ^ word) * kMultiplier, 29); }

}  // namespace

void StreamHash::Block(const uint8_t* p) {
  for (size_t lane = 0; lane < kLanes; ++lane) lanes_[lane] = Mix(lanes_[lane], LittleEndianWord(p + 8 * lane));
}

void StreamHash::Add(const void* bytes, size_t count) {
  const uint8_t* p = static_cast<const uint8_t*>(bytes);
  total_ += count;
  if (pendingCount_ > 0) {
    const size_t take = count < kBlockBytes - pendingCount_ ? count : kBlockBytes - pendingCount_;
    std::memcpy(pending_ + pendingCount_, p, take);
    pendingCount_ += take;
    p += take;
    count -= take;
    if (pendingCount_ < kBlockBytes) return;
    Block(pending_);
    pendingCount_ = 0;
  }
  for (; count >= kBlockBytes; p += kBlockBytes, count -= kBlockBytes) Block(p);
  if (count > 0) std::memcpy(pending_, p, count);
  pendingCount_ = count;
}

uint64_t StreamHash::Value() const {
  uint64_t lanes[kLanes];
  std::memcpy(lanes, lanes_, sizeof lanes);
  uint8_t last[kBlockBytes] = {};
  std::memcpy(last, pending_, pendingCount_);
  for (size_t lane = 0; lane < kLanes; ++lane) lanes[lane] = Mix(lanes[lane], LittleEndianWord(last + 8 * lane));
  uint64_t h = total_;
  for (uint64_t lane : lanes) h = Mix(h, lane);
  h ^= h >> 33;
  h *= kFinalMultiplier;
  h ^= h >> 33;
  return h;
}

}  // namespace spw
