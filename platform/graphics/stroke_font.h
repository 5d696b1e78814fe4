#pragma once
#include <array>
#include <string>
#include <vector>

namespace spw {

// A stroked font of the printable ASCII characters (20h-7Eh) in the plain-text vector format
// of the Hershey fonts: each glyph a left and a right bound and pen strokes, in font units
// relative to the glyph's centre (y downwards; capitals stand from -12 to the baseline at 9,
// and the tallest characters reach from kStrokeTop to kStrokeBottom).
struct StrokePoint {
  int X = 0, Y = 0;
};

struct StrokeGlyph {
  int Left = 0, Right = 0;
  std::vector<std::vector<StrokePoint>> Strokes;  // each one pen-down path
};

inline constexpr int kStrokeFirstChar = 0x20, kStrokeLastChar = 0x7E;
inline constexpr int kStrokeTop = -16, kStrokeBottom = 16;

struct StrokeFont {
  std::array<StrokeGlyph, kStrokeLastChar - kStrokeFirstChar + 1> Glyphs;
};

// Parses a font file's text: one glyph per record (a 5-character number, a 3-character count
// of coordinate pairs, then the pairs, the first being the bounds; " R" lifts the pen), the
// records in character order from the blank on. A record may run on over several lines.
// False when the text holds fewer glyphs than the font needs or a record is broken.
bool ParseStrokeFont(const std::string& text, StrokeFont& font);

// Reads and parses the font file.
bool LoadStrokeFont(const std::string& path, StrokeFont& font);

}  // namespace spw
