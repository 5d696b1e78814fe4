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

}  // namespace

void StreamHash::Word(uint64_t w) { state_ = RotateLeft((state_ ^ w) * kMultiplier, 29); }

void StreamHash::Add(const void* bytes, size_t count) {
  const uint8_t* p = static_cast<const uint8_t*>(bytes);
  total_ += count;
  if (pendingCount_ > 0) {
    const size_t take = count < 8 - pendingCount_ ? count : 8 - pendingCount_;
    std::memcpy(pending_ + pendingCount_, p, take);
    pendingCount_ += take;
    p += take;
    count -= take;
    if (pendingCount_ < 8) return;
    Word(LittleEndianWord(pending_));
    pendingCount_ = 0;
  }
  for (; count >= 8; p += 8, count -= 8) Word(LittleEndianWord(p));
  std::memcpy(pending_, p, count);
  pendingCount_ = count;
}

uint64_t StreamHash::Value() const {
  uint64_t h = state_;
  uint8_t last[8] = {};
  std::memcpy(last, pending_, pendingCount_);
  h = RotateLeft((h ^ LittleEndianWord(last)) * kMultiplier, 29);
  h ^= total_;
  h ^= h >> 33;
  h *= kFinalMultiplier;
  h ^= h >> 33;
  return h;
}

}  // namespace spw
