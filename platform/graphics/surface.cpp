#include "platform/graphics/surface.h"

#include <algorithm>
#include <utility>

namespace spw {

void Surface::NoteText(SurfaceText text) {
  std::erase_if(texts_, [&text](const SurfaceText& t) {
    return t.X == text.X && t.Y == text.Y && t.Vertical == text.Vertical && t.Height == text.Height;
  });
  texts_.push_back(std::move(text));
}

void Surface::ForgetTextsWithin(long long left, long long top, long long right, long long bottom) {
  std::erase_if(texts_, [&](const SurfaceText& t) {
    const long long x1 = std::max<long long>(t.X, 0), y1 = std::max<long long>(t.Y, 0);
    const long long x2 = std::min<long long>(static_cast<long long>(t.X) + t.Width - 1, width_ - 1);
    const long long y2 = std::min<long long>(static_cast<long long>(t.Y) + t.Height - 1, height_ - 1);
    return x1 >= left && y1 >= top && x2 <= right && y2 <= bottom;
  });
}

}  // namespace spw
