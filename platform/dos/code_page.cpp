#include "platform/dos/code_page.h"

#include <algorithm>
#include <array>
#include <utility>

namespace spw {
namespace {

// Glyphs of the code page: the control range shows its symbols, 00h is a blank.
constexpr std::array<char32_t, 256> kGlyphs = {
    // 00h-0Fh
    U' ', U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    // 10h-1Fh
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
    // 20h-7Fh: ASCII, 7Fh the house
    U' ', U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    U'@', U'A', U'B', U'C', U'D', U'E', U'F', U'G', U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    U'P', U'Q', U'R', U'S', U'T', U'U', U'V', U'W', U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    U'`', U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    U'p', U'q', U'r', U's', U't', U'u', U'v', U'w', U'x', U'y', U'z', U'{', U'|', U'}', U'~', U'\u2302',
    // 80h-8Fh
    U'\u00C7', U'\u00FC', U'\u00E9', U'\u00E2', U'\u00E4', U'\u00E0', U'\u00E5', U'\u00E7',
    U'\u00EA', U'\u00EB', U'\u00E8', U'\u00EF', U'\u00EE', U'\u00EC', U'\u00C4', U'\u00C5',
    // 90h-9Fh
    U'\u00C9', U'\u00E6', U'\u00C6', U'\u00F4', U'\u00F6', U'\u00F2', U'\u00FB', U'\u00F9',
    U'\u00FF', U'\u00D6', U'\u00DC', U'\u00A2', U'\u00A3', U'\u00A5', U'\u20A7', U'\u0192',
    // A0h-AFh
    U'\u00E1', U'\u00ED', U'\u00F3', U'\u00FA', U'\u00F1', U'\u00D1', U'\u00AA', U'\u00BA',
    U'\u00BF', U'\u2310', U'\u00AC', U'\u00BD', U'\u00BC', U'\u00A1', U'\u00AB', U'\u00BB',
    // B0h-BFh
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',
    U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',
    // C0h-CFh
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',
    // D0h-DFh
    U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',
    U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',
    // E0h-EFh
    U'\u03B1', U'\u00DF', U'\u0393', U'\u03C0', U'\u03A3', U'\u03C3', U'\u00B5', U'\u03C4',
    U'\u03A6', U'\u0398', U'\u03A9', U'\u03B4', U'\u221E', U'\u03C6', U'\u03B5', U'\u2229',
    // F0h-FFh
    U'\u2261', U'\u00B1', U'\u2265', U'\u2264', U'\u2320', U'\u2321', U'\u00F7', U'\u2248',
    U'\u00B0', U'\u2219', U'\u00B7', U'\u221A', U'\u207F', U'\u00B2', U'\u25A0', U'\u00A0',
};

// Other spellings of a few glyphs that texts commonly use.
constexpr std::pair<char32_t, uint8_t> kAliases[] = {
    {U'\u03B2', 0xE1},  // beta for sharp s
    {U'\u03BC', 0xE6},  // mu for micro
    {U'\u2126', 0xEA},  // ohm sign
    {U'\u2211', 0xE4},  // n-ary sum
    {U'\u2205', 0xED},  // empty set
    {U'\u03D5', 0xED},  // phi symbol
    {U'\u2208', 0xEE},  // element of
};

using ReverseTable = std::array<std::pair<char32_t, uint8_t>, 256 + std::size(kAliases)>;

ReverseTable BuildReverse() {
  ReverseTable table{};
  size_t n = 0;
  for (int c = 0; c < 256; ++c) {
    // 00h shows as a blank, but a blank is 20h.
    char32_t u = c == 0 ? U'\0' : kGlyphs[c];
    table[n++] = {u, static_cast<uint8_t>(c)};
  }
  for (const auto& alias : kAliases) table[n++] = alias;
  std::stable_sort(table.begin(), table.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  return table;
}

const ReverseTable& Reverse() {
  static const ReverseTable table = BuildReverse();
  return table;
}

}  // namespace

void AppendUtf8(std::string& out, char32_t u) {
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else if (u < 0x10000) {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (u >> 18));
    out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

// Decodes one UTF-8 character at text[i]; advances i. Returns false for an invalid or
// overlong sequence (i then steps over one byte).
bool DecodeUtf8(const std::string& text, size_t& i, char32_t& u) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char b0 = byte(i);
  int extra;
  char32_t min;
  if (b0 < 0x80) { u = b0; ++i; return true; }
  if ((b0 & 0xE0) == 0xC0) { extra = 1; u = b0 & 0x1F; min = 0x80; }
  else if ((b0 & 0xF0) == 0xE0) { extra = 2; u = b0 & 0x0F; min = 0x800; }
  else if ((b0 & 0xF8) == 0xF0) { extra = 3; u = b0 & 0x07; min = 0x10000; }
  else { ++i; return false; }
  if (i + extra >= text.size()) { ++i; return false; }
  for (int k = 1; k <= extra; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) { ++i; return false; }
    u = (u << 6) | (byte(i + k) & 0x3F);
  }
  if (u < min || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) { ++i; return false; }
  i += extra + 1;
  return true;
}

char32_t UnicodeOf437(uint8_t ch) { return kGlyphs[ch]; }

bool CodePage437Of(char32_t u, uint8_t& ch) {
  if (u < 0x80) {  // ASCII and the control codes stand for themselves
    ch = static_cast<uint8_t>(u);
    return true;
  }
  const auto& table = Reverse();
  auto it = std::lower_bound(table.begin(), table.end(), u,
                             [](const auto& entry, char32_t v) { return entry.first < v; });
  if (it == table.end() || it->first != u) return false;
  ch = it->second;
  return true;
}

std::string Utf8From437(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 2);
  for (unsigned char c : text) AppendUtf8(out, kGlyphs[c]);
  return out;
}

std::string Text437FromUtf8(const std::string& utf8) {
  std::string out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    char32_t u;
    uint8_t ch;
    if (DecodeUtf8(utf8, i, u) && CodePage437Of(u, ch))
      out += static_cast<char>(ch);
    else
      out += '?';
  }
  return out;
}

}  // namespace spw
