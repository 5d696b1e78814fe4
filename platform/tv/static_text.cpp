#include "platform/tv/static_text.h"

namespace spw::tv {
namespace {
constexpr uint8_t kStaticTextPalette[] = {6};
}

StaticText::StaticText(const Rect& bounds, std::string text) : View(bounds), Text(std::move(text)) {
  GrowMode |= gf::kGrowHiX;
}

Palette StaticText::GetPalette() const { return kStaticTextPalette; }

std::vector<TextRow> LayOutText(const std::string& s, int width) {
  std::vector<TextRow> rows;
  if (width <= 0) return rows;
  const size_t l = s.size(), w = static_cast<size_t>(width);
  size_t p = 0;
  bool centre = false;
  while (p < l) {
    if (s[p] == kCentre) {
      centre = true;
      ++p;
    }
    const size_t start = p;
    size_t lastBreak = p;
    // Take words while they fit.
    do {
      lastBreak = p;
      while (p < l && s[p] == ' ') ++p;
      while (p < l && s[p] != ' ' && s[p] != '\n') ++p;
    } while (p < l && p < start + w && s[p] != '\n');
    if (p > start + w) p = lastBreak > start ? lastBreak : start + w;
    const int len = static_cast<int>(p - start);
    rows.push_back(TextRow{centre ? (width - len) / 2 : 0, s.substr(start, p - start)});
    while (p < l && s[p] == ' ') ++p;
    if (p < l && s[p] == '\n') {
      centre = false;
      ++p;
    }
  }
  return rows;
}

void StaticText::Draw(Canvas& c) {
  const uint8_t color = MapColor(1);
  const std::vector<TextRow> rows = LayOutText(Text, Size().X);
  for (int y = 0; y < Size().Y; ++y) {
    c.WriteChar(0, y, ' ', color, Size().X);
    if (y < static_cast<int>(rows.size())) c.WriteStr(rows[static_cast<size_t>(y)].Column, y, rows[static_cast<size_t>(y)].Text, color);
  }
}

}  // namespace spw::tv
