#pragma once
#include <cstdint>
#include <string>

namespace spw {

// Code page 437 <-> Unicode by a table of our own: 00h-1Fh and 7Fh are their glyphs
// (U+263A ... U+2302), 00h a blank.
char32_t UnicodeOf437(uint8_t ch);
// The code page 437 code of a Unicode character; false when it has none.
bool CodePage437Of(char32_t u, uint8_t& ch);
// UTF-8 of a code page 437 text (each byte its glyph).
std::string Utf8From437(const std::string& text);
// Code page 437 of a UTF-8 text; characters without a glyph (and invalid bytes) become "?".
std::string Text437FromUtf8(const std::string& utf8);

// UTF-8 of one character.
void AppendUtf8(std::string& out, char32_t u);
// Decodes one UTF-8 character at text[i] and advances i; false for an invalid, overlong or
// cut sequence (i then steps over one byte).
bool DecodeUtf8(const std::string& text, size_t& i, char32_t& u);

}  // namespace spw
