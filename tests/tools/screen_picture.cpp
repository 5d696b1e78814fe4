// Draws a captured terminal screen (tmux capture-pane -e: UTF-8 text with SGR colours) as a
// PNG picture in the programs' own 8 x 16 code page 437 font and the 16 standard colours.
//   screen_picture OUT.png [COLUMNS ROWS] < capture
// Each cell is its code page 437 glyph (a character without one shows as "?"), in its
// foreground and background colour; a cell the capture leaves out is a blank on black.
#include <cctype>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/dos/code_page.h"
#include "platform/graphics/bitmap_font.h"
#include "platform/graphics/colors.h"
#include "platform/graphics/gzip_file.h"
#include "platform/graphics/png_writer.h"
#include "platform/graphics/psf_font.h"
#include "platform/graphics/surface.h"

namespace {

constexpr int kGlyphWidth = 8;
constexpr int kGlyphHeight = 16;
constexpr const char* kFontDir = "/usr/share/consolefonts";
constexpr const char* kCp865File = "cp865-8x16.psf.gz";   // code page 437 but for three glyphs
constexpr const char* kUnicodeFile = "Uni2-VGA16.psf.gz";  // where those three come from
constexpr uint8_t kLightGrey = 7;

struct Cell {
  uint8_t Code = ' ';
  uint8_t Foreground = kLightGrey, Background = 0;
};
using Screen = std::vector<std::vector<Cell>>;

// The PC colour of an ANSI colour number 0-7 (red and blue change places, yellow is brown).
uint8_t PcColor(int ansi) {
  static constexpr uint8_t kPc[] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kPc[ansi & 7];
}

struct Pen {
  uint8_t Foreground = kLightGrey, Background = 0;
  bool Reverse = false;
};

// Applies one SGR sequence's parameters to the pen.
void ApplySgr(const std::vector<int>& params, Pen& pen) {
  for (size_t i = 0; i < params.size(); ++i) {
    const int p = params[i];
    if (p == 0) pen = Pen{};
    else if (p == 7) pen.Reverse = true;
    else if (p == 27) pen.Reverse = false;
    else if (p >= 30 && p <= 37) pen.Foreground = PcColor(p - 30);
    else if (p >= 90 && p <= 97) pen.Foreground = PcColor(p - 90) + 8;
    else if (p >= 40 && p <= 47) pen.Background = PcColor(p - 40);
    else if (p >= 100 && p <= 107) pen.Background = PcColor(p - 100) + 8;
    else if (p == 39) pen.Foreground = kLightGrey;
    else if (p == 49) pen.Background = 0;
    else if ((p == 38 || p == 48) && i + 2 < params.size() && params[i + 1] == 5) {
      const int n = params[i + 2];
      const uint8_t color = n < 16 ? static_cast<uint8_t>(n < 8 ? PcColor(n) : PcColor(n - 8) + 8) : kLightGrey;
      (p == 38 ? pen.Foreground : pen.Background) = color;
      i += 2;
    }
  }
}

// The next UTF-8 character of the text at pos (an invalid byte stands for itself).
char32_t NextCharacter(const std::string& text, size_t& pos) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char first = byte(pos++);
  const int extra = first >= 0xF0 ? 3 : first >= 0xE0 ? 2 : first >= 0xC0 ? 1 : 0;
  char32_t ch = extra == 0 ? first : first & (0x3F >> extra);
  for (int k = 0; k < extra && pos < text.size() && (byte(pos) & 0xC0) == 0x80; ++k) ch = (ch << 6) | (byte(pos++) & 0x3F);
  return ch;
}

Screen ParseCapture(const std::string& text, int columns, int rows) {
  Screen screen(static_cast<size_t>(rows), std::vector<Cell>(static_cast<size_t>(columns)));
  Pen pen;
  int x = 0, y = 0;
  for (size_t pos = 0; pos < text.size() && y < rows;) {
    if (text[pos] == '\n') {
      ++pos, ++y, x = 0;
      continue;
    }
    if (text[pos] == '\x1b' && pos + 1 < text.size() && text[pos + 1] == '[') {
      std::vector<int> params{0};
      for (pos += 2; pos < text.size() && (std::isdigit(static_cast<unsigned char>(text[pos])) || text[pos] == ';'); ++pos) {
        if (text[pos] == ';') params.push_back(0);
        else params.back() = params.back() * 10 + (text[pos] - '0');
      }
      if (pos < text.size() && text[pos++] == 'm') ApplySgr(params, pen);
      continue;
    }
    const char32_t ch = NextCharacter(text, pos);
    uint8_t code = '?';
    if (!spw::CodePage437Of(ch, code)) code = '?';
    if (x < columns) {
      Cell& cell = screen[static_cast<size_t>(y)][static_cast<size_t>(x)];
      cell = {code, pen.Reverse ? pen.Background : pen.Foreground, pen.Reverse ? pen.Foreground : pen.Background};
    }
    ++x;
  }
  return screen;
}

bool LoadFont(spw::PsfFont& font) {
  spw::PsfFont unicode;
  std::string bytes, unicodeBytes;
  if (!spw::ReadGzipFile(std::string(kFontDir) + "/" + kCp865File, bytes) || !spw::ParsePsf(bytes, font) ||
      !spw::ReadGzipFile(std::string(kFontDir) + "/" + kUnicodeFile, unicodeBytes) ||
      !spw::ParsePsf(unicodeBytes, unicode) || font.Width != kGlyphWidth || font.Height != kGlyphHeight ||
      unicode.Width != kGlyphWidth || unicode.Height != kGlyphHeight || font.Glyphs.size() < 256)
    return false;
  for (const spw::CodePage437Glyph& r : spw::kCodePage437Only) {
    const int g = spw::GlyphOfCharacter(unicode, r.Character);
    if (g < 0) return false;
    font.Glyphs[r.Code] = unicode.Glyphs[static_cast<size_t>(g)];
  }
  return true;
}

void DrawCell(const spw::PsfFont& font, const Cell& cell, int column, int row, spw::Surface& surface) {
  const std::vector<uint8_t>& glyph = font.Glyphs[cell.Code];
  for (int gy = 0; gy < kGlyphHeight; ++gy)
    for (int gx = 0; gx < kGlyphWidth; ++gx) {
      const bool on = (glyph[static_cast<size_t>(gy)] >> (7 - gx)) & 1;
      surface.Put(column * kGlyphWidth + gx, row * kGlyphHeight + gy, on ? cell.Foreground : cell.Background);
    }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 4) {
    std::fprintf(stderr, "usage: screen_picture OUT.png [COLUMNS ROWS] < capture\n");
    return 2;
  }
  const int columns = argc == 4 ? std::stoi(argv[2]) : 80, rows = argc == 4 ? std::stoi(argv[3]) : 25;
  spw::PsfFont font;
  if (!LoadFont(font)) {
    std::fprintf(stderr, "screen_picture: the 8 x 16 console fonts of %s are missing\n", kFontDir);
    return 1;
  }
  const std::string text((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
  const Screen screen = ParseCapture(text, columns, rows);
  spw::Surface surface(columns * kGlyphWidth, rows * kGlyphHeight);
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < columns; ++x) DrawCell(font, screen[static_cast<size_t>(y)][static_cast<size_t>(x)], x, y, surface);
  if (!spw::WritePng(argv[1], surface, spw::kStandardColors)) {
    std::fprintf(stderr, "screen_picture: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
