#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace spw {

// A screen of palette indices (0-15), row by row, origin at the top left and y downwards.
// Put ignores pixels outside the screen, so every drawing operation is clipped by it.
class Surface {
 public:
  Surface(int width, int height)
      : width_(width), height_(height), pixels_(static_cast<size_t>(width) * static_cast<size_t>(height)) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Contains(long long x, long long y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  uint8_t At(int x, int y) const { return pixels_[Index(x, y)]; }
  void Put(long long x, long long y, uint8_t index) {
    if (Contains(x, y)) pixels_[Index(static_cast<int>(x), static_cast<int>(y))] = index;
  }
  void Fill(uint8_t index) { pixels_.assign(pixels_.size(), index); }
  const std::vector<uint8_t>& Pixels() const { return pixels_; }

 private:
  size_t Index(int x, int y) const { return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x); }

  int width_, height_;
  std::vector<uint8_t> pixels_;
};

}  // namespace spw
