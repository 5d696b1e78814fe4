#include "platform/graphics/psf_font.h"

namespace spw {
namespace {

constexpr uint8_t kPsf1Magic0 = 0x36, kPsf1Magic1 = 0x04;
constexpr uint8_t kPsf1Mode512 = 0x01, kPsf1ModeTable = 0x02, kPsf1ModeSequences = 0x04;
constexpr uint32_t kPsf2Magic = 0x864AB572;
constexpr uint32_t kPsf2HasTable = 0x01;
constexpr size_t kPsf2HeaderBytes = 32;
constexpr char32_t kPsf1Separator = 0xFFFF, kPsf1SequenceStart = 0xFFFE;
constexpr uint8_t kPsf2Separator = 0xFF, kPsf2SequenceStart = 0xFE;

uint32_t Le32(const std::string& b, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + static_cast<size_t>(i)]);
  return v;
}

uint16_t Le16(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8));
}

bool ReadGlyphs(const std::string& bytes, size_t at, size_t count, PsfFont& font) {
  const size_t glyphBytes = static_cast<size_t>(font.Height * font.RowBytes);
  if (glyphBytes == 0 || count == 0 || bytes.size() < at + count * glyphBytes) return false;
  font.Glyphs.resize(count);
  for (size_t g = 0; g < count; ++g) {
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.data()) + at + g * glyphBytes;
    font.Glyphs[g].assign(p, p + glyphBytes);
  }
  font.Characters.assign(count, {});
  return true;
}

// Version 1 table: 16-bit characters per glyph, FFFFh ends a glyph's list, FFFEh starts the
// sequences (left out) up to that end.
void ReadPsf1Table(const std::string& bytes, size_t at, PsfFont& font) {
  size_t glyph = 0;
  bool inSequence = false;
  for (; at + 2 <= bytes.size() && glyph < font.Glyphs.size(); at += 2) {
    const char32_t ch = Le16(bytes, at);
    if (ch == kPsf1Separator) {
      ++glyph;
      inSequence = false;
    } else if (ch == kPsf1SequenceStart) {
      inSequence = true;
    } else if (!inSequence) {
      font.Characters[glyph].push_back(ch);
    }
  }
}

// Decodes one UTF-8 character at p (moving p past it); 0xFFFD for a broken one.
char32_t NextUtf8(const std::string& b, size_t& p) {
  const uint8_t lead = static_cast<uint8_t>(b[p++]);
  int extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (extra < 0) return 0xFFFD;
  char32_t ch = extra == 0 ? lead : lead & (0x3F >> extra);
  for (; extra > 0; --extra) {
    if (p >= b.size() || (static_cast<uint8_t>(b[p]) & 0xC0) != 0x80) return 0xFFFD;
    ch = (ch << 6) | (static_cast<uint8_t>(b[p++]) & 0x3F);
  }
  return ch;
}

// Version 2 table: UTF-8 characters per glyph, FFh ends a glyph's list, FEh starts the
// sequences (left out).
void ReadPsf2Table(const std::string& bytes, size_t at, PsfFont& font) {
  size_t glyph = 0;
  bool inSequence = false;
  while (at < bytes.size() && glyph < font.Glyphs.size()) {
    const uint8_t b = static_cast<uint8_t>(bytes[at]);
    if (b == kPsf2Separator || b == kPsf2SequenceStart) {
      ++at;
      if (b == kPsf2Separator) ++glyph;
      inSequence = b == kPsf2SequenceStart;
      continue;
    }
    const char32_t ch = NextUtf8(bytes, at);
    if (!inSequence) font.Characters[glyph].push_back(ch);
  }
}

bool ParsePsf1(const std::string& bytes, PsfFont& font) {
  const uint8_t mode = static_cast<uint8_t>(bytes[2]);
  font.Width = 8;
  font.Height = static_cast<uint8_t>(bytes[3]);
  font.RowBytes = 1;
  const size_t count = (mode & kPsf1Mode512) ? 512 : 256;
  if (!ReadGlyphs(bytes, 4, count, font)) return false;
  if (mode & (kPsf1ModeTable | kPsf1ModeSequences)) ReadPsf1Table(bytes, 4 + count * static_cast<size_t>(font.Height), font);
  return true;
}

bool ParsePsf2(const std::string& bytes, PsfFont& font) {
  if (bytes.size() < kPsf2HeaderBytes) return false;
  const size_t header = Le32(bytes, 8);
  const uint32_t flags = Le32(bytes, 12), count = Le32(bytes, 16), charBytes = Le32(bytes, 20);
  font.Height = static_cast<int>(Le32(bytes, 24));
  font.Width = static_cast<int>(Le32(bytes, 28));
  if (font.Width <= 0 || font.Height <= 0 || font.Width > 64 || font.Height > 64 || count > 65536) return false;
  font.RowBytes = (font.Width + 7) / 8;
  if (charBytes != static_cast<uint32_t>(font.RowBytes * font.Height)) return false;
  if (!ReadGlyphs(bytes, header, count, font)) return false;
  if (flags & kPsf2HasTable) ReadPsf2Table(bytes, header + count * charBytes, font);
  return true;
}

}  // namespace

bool ParsePsf(const std::string& bytes, PsfFont& font) {
  font = PsfFont{};
  if (bytes.size() >= 4 && static_cast<uint8_t>(bytes[0]) == kPsf1Magic0 && static_cast<uint8_t>(bytes[1]) == kPsf1Magic1)
    return ParsePsf1(bytes, font);
  if (bytes.size() >= 4 && Le32(bytes, 0) == kPsf2Magic) return ParsePsf2(bytes, font);
  return false;
}

int GlyphOfCharacter(const PsfFont& font, char32_t ch) {
  for (size_t g = 0; g < font.Characters.size(); ++g) {
    for (char32_t c : font.Characters[g]) {
      if (c == ch) return static_cast<int>(g);
    }
  }
  return -1;
}

}  // namespace spw
