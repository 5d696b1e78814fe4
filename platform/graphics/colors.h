#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace spw {

struct Rgb {
  uint8_t R = 0, G = 0, B = 0;
  bool operator==(const Rgb&) const = default;
};

// The 16 standard PC colours by number (levels 00h, 55h, AAh and FFh; 6 is brown).
inline constexpr int kColorCount = 16;
inline constexpr std::array<Rgb, kColorCount> kStandardColors = {{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
}};

// What each pixel value shows: the standard colours, with entry 0 showing the background
// colour.
using Palette = std::array<Rgb, kColorCount>;

inline Palette PaletteWithBackground(int background) {
  Palette p = kStandardColors;
  p[0] = kStandardColors[static_cast<size_t>(background & (kColorCount - 1))];
  return p;
}

// A colour number as the surface reads it: modulo 16.
inline constexpr uint8_t ColorIndex(int color) { return static_cast<uint8_t>(color & (kColorCount - 1)); }

}  // namespace spw
