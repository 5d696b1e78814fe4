#include "platform/graphics/sixel_image.h"

#include <sixel.h>

#include <vector>

#include "platform/graphics/scaled_pixels.h"

namespace spw {
namespace {

int AppendBytes(char* data, int size, void* priv) {
  static_cast<std::string*>(priv)->append(data, static_cast<size_t>(size));
  return size;
}

}  // namespace

std::string SixelImage(const Surface& surface, const Palette& palette, int width, int height) {
  if (width <= 0 || height <= 0) return "";
  std::vector<uint8_t> pixels = ScaledPixels(surface, width, height);
  unsigned char colors[kColorCount * 3];
  for (int i = 0; i < kColorCount; ++i) {
    colors[i * 3] = palette[i].R;
    colors[i * 3 + 1] = palette[i].G;
    colors[i * 3 + 2] = palette[i].B;
  }
  std::string out;
  sixel_output_t* output = nullptr;
  sixel_dither_t* dither = nullptr;
  bool ok = SIXEL_SUCCEEDED(sixel_output_new(&output, AppendBytes, &out, nullptr)) &&
            SIXEL_SUCCEEDED(sixel_dither_new(&dither, kColorCount, nullptr));
  if (ok) {
    sixel_dither_set_palette(dither, colors);
    sixel_dither_set_pixelformat(dither, SIXEL_PIXELFORMAT_PAL8);
    ok = SIXEL_SUCCEEDED(sixel_encode(pixels.data(), width, height, 8, dither, output));
  }
  if (dither) sixel_dither_unref(dither);
  if (output) sixel_output_unref(output);
  return ok ? out : "";
}

}  // namespace spw
