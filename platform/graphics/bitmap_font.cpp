#include "platform/graphics/bitmap_font.h"

#include <algorithm>

#include "platform/graphics/gzip_file.h"
#include "platform/graphics/psf_font.h"

namespace spw {
namespace {

constexpr int kGlyphRows = 8;

bool LoadPsf(const std::string& path, PsfFont& font) {
  std::string bytes;
  return ReadGzipFile(path, bytes) && ParsePsf(bytes, font) && font.Width == 8 && font.Height == kGlyphRows;
}

void CopyGlyph(const std::vector<uint8_t>& rows, std::array<uint8_t, 8>& glyph) {
  std::copy_n(rows.begin(), kGlyphRows, glyph.begin());
}

}  // namespace

bool LoadBitmapFont(const std::string& cp865Path, const std::string& unicodePath, BitmapFont& font) {
  PsfFont base, unicode;
  if (!LoadPsf(cp865Path, base) || base.Glyphs.size() < font.Glyphs.size() || !LoadPsf(unicodePath, unicode))
    return false;
  for (size_t c = 0; c < font.Glyphs.size(); ++c) CopyGlyph(base.Glyphs[c], font.Glyphs[c]);
  for (const CodePage437Glyph& r : kCodePage437Only) {
    const int g = GlyphOfCharacter(unicode, r.Character);
    if (g < 0) return false;
    CopyGlyph(unicode.Glyphs[static_cast<size_t>(g)], font.Glyphs[r.Code]);
  }
  return true;
}

}  // namespace spw
