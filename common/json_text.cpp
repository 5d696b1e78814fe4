#include "common/json_text.h"

#include <cstdint>
#include <cstdio>

namespace spw {

namespace {

void AppendEscape(std::string& out, unsigned code) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "\\u%04x", code);
  out += buffer;
}

// The length of the valid UTF-8 sequence at the start of text (shortest form, no
// surrogates, at most U+10FFFF); 0 when it does not start with one.
size_t Utf8Length(std::string_view text) {
  const auto at = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
  const uint8_t lead = at(0);
  size_t n = 0;
  uint32_t least = 0;
  if (lead >= 0xC2 && lead <= 0xDF) n = 2, least = 0x80;
  else if (lead >= 0xE0 && lead <= 0xEF) n = 3, least = 0x800;
  else if (lead >= 0xF0 && lead <= 0xF4) n = 4, least = 0x10000;
  else return 0;
  if (text.size() < n) return 0;
  uint32_t code = lead & (0x7F >> n);
  for (size_t i = 1; i < n; ++i) {
    if ((at(i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (at(i) & 0x3F);
  }
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return n;
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view bytes, JsonBytes mode) {
  out += '"';
  size_t i = 0;
  while (i < bytes.size()) {
    const uint8_t c = static_cast<uint8_t>(bytes[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7F) {
      AppendEscape(out, c);
    } else if (c < 0x80 || mode == JsonBytes::Raw) {
      out += static_cast<char>(c);
    } else if (const size_t n = Utf8Length(bytes.substr(i))) {
      out.append(bytes.substr(i, n));
      i += n;
      continue;
    } else {
      AppendEscape(out, 0xDC00u + c);
    }
    ++i;
  }
  out += '"';
}

}  // namespace spw
