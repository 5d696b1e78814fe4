#include "platform/graphics/text_painter.h"

#include <algorithm>
#include <cmath>

namespace spw {
namespace {

constexpr int kBitmapCell = 8;
// The stroked font at size 1: a font unit is a quarter pixel across, and the font's whole
// height (kStrokeTop to kStrokeBottom, 32 units) goes into rows 0-7 with the capitals in rows
// 0-5, so that characters written 8 rows apart never touch.
constexpr double kStrokeScaleX = 0.25;
constexpr double kStrokeScaleY = 7.0 / 32.0;
constexpr double kStrokeRowShift = 0.4;
constexpr int kStrokeRows = 8;

int ClampedSize(const TextStyle& style) { return std::clamp(style.Size, 1, kMaxTextSize); }

// Turns positions in the text's own frame (u along the text, v down across it, in pixels)
// into screen pixels.
class TextFrame {
 public:
  TextFrame(Point at, int direction, int width) : at_(at), vertical_(direction == kVertical), width_(width) {}
  Point ScreenOf(long long u, long long v) const {
    if (!vertical_) return SaturatedPoint(at_.X + u, at_.Y + v);
    return SaturatedPoint(at_.X + v, at_.Y + width_ - 1 - u);
  }

 private:
  Point at_;
  bool vertical_;
  long long width_;
};

// Base letters of the code page 437 accented letters 80h-A5h.
constexpr char kBaseLetters[] = "CueaaaaceeeiiiAAEaAooouuyOUcLYPfaiounN";

// The arrows and triangles of the control range as the nearest ASCII signs.
int StrokeArrowOf(uint8_t ch) {
  switch (ch) {
    case 0x18: case 0x1E: return '^';
    case 0x19: case 0x1F: return 'v';
    case 0x1A: case 0x10: return '>';
    case 0x1B: case 0x11: return '<';
    default: return ' ';
  }
}

int StrokeCharOf(uint8_t ch) {
  if (ch >= kStrokeFirstChar && ch <= kStrokeLastChar) return ch;
  if (ch < kStrokeFirstChar) return StrokeArrowOf(ch);
  if (ch == 0x7F) return ' ';
  if (ch >= 0x80 && ch < 0x80 + sizeof kBaseLetters - 1) return kBaseLetters[ch - 0x80];
  return '?';
}

const StrokeGlyph& StrokeGlyphOf(const FontSet& fonts, uint8_t ch) {
  return fonts.Small.Glyphs[static_cast<size_t>(StrokeCharOf(ch) - kStrokeFirstChar)];
}

double StrokeAdvance(const FontSet& fonts, const std::string& text) {
  double units = 0;
  for (char c : text) {
    const StrokeGlyph& g = StrokeGlyphOf(fonts, static_cast<uint8_t>(c));
    units += g.Right - g.Left;
  }
  return units;
}

void DrawBitmapText(Surface& surface, const FontSet& fonts, const TextFrame& frame, int size, const std::string& text,
                    uint8_t color) {
  long long u0 = 0;
  for (char c : text) {
    const auto& rows = fonts.Bitmap.Glyphs[static_cast<uint8_t>(c)];
    for (int gy = 0; gy < kBitmapCell; ++gy) {
      for (int gx = 0; gx < kBitmapCell; ++gx) {
        if (((rows[static_cast<size_t>(gy)] >> (7 - gx)) & 1) == 0) continue;
        for (int k = 0; k < size * size; ++k) {
          const Point p = frame.ScreenOf(u0 + gx * size + k % size, static_cast<long long>(gy) * size + k / size);
          surface.Put(p.X, p.Y, color);
        }
      }
    }
    u0 += kBitmapCell * size;
  }
}

void DrawStrokeText(Surface& surface, const FontSet& fonts, const TextFrame& frame, int size, const std::string& text,
                    uint8_t color) {
  const double scaleX = kStrokeScaleX * size, scaleY = kStrokeScaleY * size;
  double pen = 0;  // font units along the text
  for (char c : text) {
    const StrokeGlyph& g = StrokeGlyphOf(fonts, static_cast<uint8_t>(c));
    auto screen = [&](StrokePoint p) {
      return frame.ScreenOf(std::lround((pen + p.X - g.Left) * scaleX),
                            std::lround((p.Y - kStrokeTop) * scaleY - kStrokeRowShift * size));
    };
    for (const auto& stroke : g.Strokes) {
      if (stroke.size() == 1) DrawLine(surface, screen(stroke[0]), screen(stroke[0]), color);
      for (size_t i = 1; i < stroke.size(); ++i) DrawLine(surface, screen(stroke[i - 1]), screen(stroke[i]), color);
    }
    pen += g.Right - g.Left;
  }
}

}  // namespace

int TextWidth(const FontSet& fonts, const TextStyle& style, const std::string& text) {
  const int size = ClampedSize(style);
  if (style.Font == kSmallFont) return static_cast<int>(std::lround(StrokeAdvance(fonts, text) * kStrokeScaleX * size));
  return static_cast<int>(std::min<size_t>(text.size() * kBitmapCell * static_cast<size_t>(size), 1u << 30));
}

int TextHeight(const TextStyle& style) {
  const int size = ClampedSize(style);
  return (style.Font == kSmallFont ? kStrokeRows : kBitmapCell) * size;
}

void DrawText(Surface& surface, const FontSet& fonts, const TextStyle& style, Point at, const std::string& text,
              uint8_t color) {
  const int size = ClampedSize(style);
  const TextFrame frame(at, style.Direction, TextWidth(fonts, style, text));
  if (style.Font == kSmallFont) DrawStrokeText(surface, fonts, frame, size, text, color);
  else DrawBitmapText(surface, fonts, frame, size, text, color);
}

}  // namespace spw
