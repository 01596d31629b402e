#include "console/vt/input_charset.h"

InputCharset InputCharset::Utf8() noexcept { return InputCharset{}; }

InputCharset InputCharset::FromGlyphs(const GlyphTable& glyphs) noexcept {
  InputCharset charset;
  charset.utf8_ = false;
  charset.upper_.fill(Unknown);
  // Only the letters of the upper half: the control bytes' glyphs (smiley,
  // heart, ...) are no characters a key could be meant to type.
  for (unsigned code = 0x80; code <= 0xFF; ++code) {
    const EncodedGlyph& glyph = glyphs[static_cast<std::uint8_t>(code)];
    if (glyph.size != 1) continue;
    const auto byte = static_cast<std::uint8_t>(glyph.bytes[0]);
    if (byte >= 0x80) charset.upper_[byte & 0x7Fu] = static_cast<std::uint8_t>(code);
  }
  return charset;
}
