#include "platform/tv/draw_buffer.h"

#include <cctype>

namespace spw::tv {

int CStrLen(std::string_view text) {
  int n = 0;
  for (char c : text)
    if (c != '~') ++n;
  return n;
}

uint8_t HotKeyOf(std::string_view text) {
  const size_t at = text.find('~');
  if (at == std::string_view::npos || at + 1 >= text.size()) return 0;
  return static_cast<uint8_t>(std::toupper(static_cast<unsigned char>(text[at + 1])));
}

void DrawBuffer::MoveChar(int at, uint8_t ch, uint8_t attr, int count) {
  for (int i = at; i < at + count; ++i) {
    if (!Inside(i)) continue;
    if (ch != 0) cells_[static_cast<size_t>(i)].Ch = ch;
    if (attr != 0) cells_[static_cast<size_t>(i)].Attr = attr;
  }
}

void DrawBuffer::MoveStr(int at, std::string_view text, uint8_t attr) {
  for (size_t k = 0; k < text.size(); ++k) {
    const int i = at + static_cast<int>(k);
    if (!Inside(i)) continue;
    cells_[static_cast<size_t>(i)].Ch = static_cast<uint8_t>(text[k]);
    if (attr != 0) cells_[static_cast<size_t>(i)].Attr = attr;
  }
}

void DrawBuffer::MoveCStr(int at, std::string_view text, ColorPair attrs) {
  bool hot = false;
  int i = at;
  for (char c : text) {
    if (c == '~') {
      hot = !hot;
      continue;
    }
    if (Inside(i)) cells_[static_cast<size_t>(i)] = Cell{static_cast<uint8_t>(c), hot ? HotOf(attrs) : NormalOf(attrs)};
    ++i;
  }
}

void DrawBuffer::PutChar(int at, uint8_t ch) {
  if (Inside(at)) cells_[static_cast<size_t>(at)].Ch = ch;
}

void DrawBuffer::PutAttribute(int at, uint8_t attr) {
  if (Inside(at)) cells_[static_cast<size_t>(at)].Attr = attr;
}

}  // namespace spw::tv
