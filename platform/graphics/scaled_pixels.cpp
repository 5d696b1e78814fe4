#include "platform/graphics/scaled_pixels.h"

namespace spw {

std::vector<uint8_t> ScaledPixels(const Surface& surface, int width, int height) {
  std::vector<uint8_t> out(static_cast<size_t>(width) * static_cast<size_t>(height));
  std::vector<int> columns(static_cast<size_t>(width));
  for (int x = 0; x < width; ++x) columns[static_cast<size_t>(x)] = static_cast<int>(static_cast<long long>(x) * surface.Width() / width);
  const uint8_t* src = surface.Pixels().data();
  uint8_t* dst = out.data();
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = src + static_cast<size_t>(static_cast<long long>(y) * surface.Height() / height) * static_cast<size_t>(surface.Width());
    for (int x = 0; x < width; ++x) *dst++ = row[columns[static_cast<size_t>(x)]];
  }
  return out;
}

}  // namespace spw
