/*
 * Turns a code point into one to four UTF-8 bytes, and builds the UTF-8 glyph table by passing
 * that encoder to Encoded.
 */
#include "console/vt/glyph_table.h"

#include "console/code_page.h"

std::size_t EncodeUtf8(char32_t c, std::array<char, EncodedGlyph::MaxBytes>& out) noexcept {
  const auto byte = [](char32_t bits) { return static_cast<char>(bits); };
  if (c < 0x80) {
    out[0] = byte(c);
    return 1;
  }
  // For á, 0xE1: the upper bits are 3, giving 0xC3, and the low six, 0x21, give 0xA1.
  if (c < 0x800) {
    out[0] = byte(0xC0 | (c >> 6));
    out[1] = byte(0x80 | (c & 0x3F));
    return 2;
  }
  if (c < 0x10000) {
    out[0] = byte(0xE0 | (c >> 12));
    out[1] = byte(0x80 | ((c >> 6) & 0x3F));
    out[2] = byte(0x80 | (c & 0x3F));
    return 3;
  }
  out[0] = byte(0xF0 | (c >> 18));
  out[1] = byte(0x80 | ((c >> 12) & 0x3F));
  out[2] = byte(0x80 | ((c >> 6) & 0x3F));
  out[3] = byte(0x80 | (c & 0x3F));
  return 4;
}

GlyphTable GlyphTable::Utf8() noexcept { return Encoded(EncodeUtf8); }
