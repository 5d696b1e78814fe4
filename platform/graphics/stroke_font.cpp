#include "platform/graphics/stroke_font.h"

#include <fstream>
#include <sstream>

namespace spw {
namespace {

constexpr int kNumberChars = 5, kCountChars = 3;
constexpr char kOrigin = 'R';  // the letter of coordinate 0
constexpr char kPenUp = ' ';

// The next record's coordinate pairs from the text at pos (continuation lines joined);
// false at the end of the text or when the record is broken.
bool NextRecord(const std::string& text, size_t& pos, std::string& pairs) {
  while (pos < text.size() && (text[pos] == '\n' || text[pos] == '\r')) ++pos;
  if (pos + kNumberChars + kCountChars > text.size()) return false;
  const std::string countText = text.substr(pos + kNumberChars, kCountChars);
  pos += kNumberChars + kCountChars;
  int count = 0;
  try {
    count = std::stoi(countText);
  } catch (...) {
    return false;
  }
  if (count < 1) return false;
  pairs.clear();
  const size_t wanted = static_cast<size_t>(count) * 2;
  while (pairs.size() < wanted && pos < text.size()) {
    const char c = text[pos++];
    if (c != '\n' && c != '\r') pairs += c;
  }
  return pairs.size() == wanted;
}

StrokeGlyph GlyphOfPairs(const std::string& pairs) {
  StrokeGlyph glyph;
  glyph.Left = pairs[0] - kOrigin;
  glyph.Right = pairs[1] - kOrigin;
  std::vector<StrokePoint> stroke;
  for (size_t i = 2; i + 1 < pairs.size(); i += 2) {
    if (pairs[i] == kPenUp) {
      if (!stroke.empty()) glyph.Strokes.push_back(std::move(stroke));
      stroke.clear();
      continue;
    }
    stroke.push_back({pairs[i] - kOrigin, pairs[i + 1] - kOrigin});
  }
  if (!stroke.empty()) glyph.Strokes.push_back(std::move(stroke));
  return glyph;
}

}  // namespace

bool ParseStrokeFont(const std::string& text, StrokeFont& font) {
  size_t pos = 0;
  std::string pairs;
  for (StrokeGlyph& glyph : font.Glyphs) {
    if (!NextRecord(text, pos, pairs)) return false;
    glyph = GlyphOfPairs(pairs);
  }
  return true;
}

bool LoadStrokeFont(const std::string& path, StrokeFont& font) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  return ParseStrokeFont(text.str(), font);
}

}  // namespace spw
