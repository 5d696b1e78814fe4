#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace spw {

// The 8 x 8 code page 437 font: eight rows per character, the high bit leftmost.
struct BitmapFont {
  std::array<std::array<uint8_t, 8>, 256> Glyphs{};
};

// Where code page 865 differs from code page 437: the code and the character code page 437
// has there, which a code page 437 font takes from a Unicode-mapped font.
struct CodePage437Glyph {
  uint8_t Code;
  char32_t Character;
};
inline constexpr CodePage437Glyph kCodePage437Only[] = {{0x9B, U'\u00A2'}, {0x9D, U'\u00A5'}, {0xAF, U'\u00BB'}};

// Loads the font from the code page 865 console font (code page 437 but for 9Bh, 9Dh and
// AFh) and takes those three characters (cent, yen, right guillemet) from the Unicode-mapped
// 8-line console font; false when either file is missing or not such a font.
bool LoadBitmapFont(const std::string& cp865Path, const std::string& unicodePath, BitmapFont& font);

}  // namespace spw
