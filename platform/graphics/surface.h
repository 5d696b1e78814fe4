#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace spw {

// A text as it was drawn on the surface: the top-left corner of its box, its box in pixels
// (vertical text: the box is turned, the first character at its bottom), its colour and its
// code page 437 characters. Kept so that a presenter without pixels can write it as text.
struct SurfaceText {
  int X = 0, Y = 0;
  int Width = 0, Height = 0;
  bool Vertical = false;
  uint8_t Color = 0;
  std::string Text;
};

// A screen of palette indices (0-15), row by row, origin at the top left and y downwards.
// Put ignores pixels outside the screen, so every drawing operation is clipped by it. The
// texts drawn since the last Fill are kept in drawing order; a text drawn with the box of an
// earlier one replaces it, and one painted over by a filled rectangle is dropped.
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
  void Fill(uint8_t index) {
    pixels_.assign(pixels_.size(), index);
    texts_.clear();
  }
  const std::vector<uint8_t>& Pixels() const { return pixels_; }
  void NoteText(SurfaceText text);
  // Drops the texts whose box (on the screen) lies wholly inside the rectangle, painted over.
  void ForgetTextsWithin(long long left, long long top, long long right, long long bottom);
  const std::vector<SurfaceText>& Texts() const { return texts_; }

 private:
  size_t Index(int x, int y) const { return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x); }

  int width_, height_;
  std::vector<uint8_t> pixels_;
  std::vector<SurfaceText> texts_;
};

}  // namespace spw
