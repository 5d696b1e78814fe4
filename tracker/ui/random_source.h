#pragma once
#include <cstdint>
#include <random>

namespace spw {

// The random numbers of the progress box positions.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // A number from 0 to n - 1.
  virtual int Below(int n) = 0;
};

class SeededRandom : public RandomSource {
 public:
  explicit SeededRandom(uint32_t seed) : engine_(seed) {}
  int Below(int n) override {
    return n <= 1 ? 0 : static_cast<int>(engine_() % static_cast<uint32_t>(n));
  }

 private:
  std::minstd_rand engine_;
};

}  // namespace spw
