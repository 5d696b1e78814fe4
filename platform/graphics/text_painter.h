#pragma once
#include <cstdint>
#include <string>

#include "platform/graphics/font_set.h"
#include "platform/graphics/lines.h"
#include "platform/graphics/surface.h"

namespace spw {

inline constexpr int kDefaultFont = 0, kSmallFont = 2;
inline constexpr int kHorizontal = 0, kVertical = 1;
inline constexpr int kMaxTextSize = 10;

// Font 0: each character 8 x 8 pixels at size 1, size n drawing every pixel n x n.
// Font 2: the stroked font in rows of 8 pixels at size 1, capitals 6 pixels high (and n
// times that at size n). Vertical text reads upwards, each character turned a quarter left.
struct TextStyle {
  int Font = kDefaultFont;
  int Direction = kHorizontal;
  int Size = 1;
};

// The text's extent along its direction and across it, in pixels.
int TextWidth(const FontSet& fonts, const TextStyle& style, const std::string& text);
int TextHeight(const TextStyle& style);

// Draws the code page 437 text with the top-left corner of its box at `at` (vertical text:
// the box is TextHeight wide and TextWidth high, the first character at its bottom). Only the
// characters' own pixels are drawn, in the colour; the stroked font shows characters outside
// printable ASCII by their base letter (accented letters) or "?".
void DrawText(Surface& surface, const FontSet& fonts, const TextStyle& style, Point at, const std::string& text,
              uint8_t color);

}  // namespace spw
