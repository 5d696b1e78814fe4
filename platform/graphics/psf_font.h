#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace spw {

// A console font in the PC Screen Font format, version 1 or 2: glyph bitmaps, each row
// padded to whole bytes (high bit leftmost), and for each glyph the Unicode characters it
// stands for (empty when the file has no Unicode table).
struct PsfFont {
  int Width = 0, Height = 0;
  int RowBytes = 0;
  std::vector<std::vector<uint8_t>> Glyphs;       // Height * RowBytes bytes each
  std::vector<std::vector<char32_t>> Characters;  // per glyph; sequences left out
};

// Parses the bytes of an (uncompressed) font file; false when they are not a whole font.
bool ParsePsf(const std::string& bytes, PsfFont& font);

// The first glyph standing for the character; -1 when there is none.
int GlyphOfCharacter(const PsfFont& font, char32_t ch);

}  // namespace spw
