#pragma once
#include <string>

#include "platform/dos/environment.h"
#include "platform/graphics/bitmap_font.h"
#include "platform/graphics/stroke_font.h"

namespace spw {

// The fonts of the surface: font 0 the 8 x 8 bitmap font, font 2 the small stroked font.
struct FontSet {
  BitmapFont Bitmap;
  StrokeFont Small;
};

// Where the font files are: the Debian packages' folders, or all three in the folder that
// SPW_FONT_DIR names.
struct FontPaths {
  std::string Cp865;    // the 8 x 8 code page 865 console font
  std::string Unicode;  // the 8-line console font with a Unicode table
  std::string Small;    // the stroked font
};
FontPaths FontPathsOf(const Environment& env);

// False when a file is missing or not a font of its kind.
bool LoadFontSet(const FontPaths& paths, FontSet& fonts);

}  // namespace spw
